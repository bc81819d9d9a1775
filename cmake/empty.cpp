// Placeholder translation unit while no folder has window code.
