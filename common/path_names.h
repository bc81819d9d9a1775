#pragma once
// The program's fixed folders and file names on drive C:, in one place.
#include <string>
#include <string_view>

// The data folder under "c:\" (the settings files, the view files): WorkFolder.
inline constexpr std::string_view kWorkFolder = "vrex_kx";
// The exchange folder, where every view is also written for outside viewers.
inline constexpr std::string_view kExchangeFolder = "c:\\sphoto";
// The program's own file; starting it starts the program afresh.
inline constexpr std::string_view kProgramFile = "c:/vrex_kx/KX_VREX.exe";

// "c:\" + workFolder.
std::string DataFolderPath(std::string_view workFolder);

// The view files: "c:\<workFolder>\x<n>.bmp" (the views), "c:\sphoto\x<n>.bmp" (their
// exchange copies) and "c:\<workFolder>\v<n>.bmp" (the views resampled to the output size).
std::string DataViewFileName(std::string_view workFolder, int view);
std::string ExchangeViewFileName(int view);
std::string ResampledViewFileName(std::string_view workFolder, int view);

// The companion picture of a path file: the name with its extension replaced by
// "_vrex.bmp" ("cat.vrex" and "cat" both pair with "cat_vrex.bmp").
std::string CompanionPictureName(std::string_view pathFileName);
