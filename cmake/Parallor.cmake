# Window code of every folder (the TForm1 handlers a subsystem owns) is compiled into one
# library, parallor_ui, because the handlers of one window class live in several folders.
# Logic code stays in one library per folder, free of widget headers.

function(parallor_window_sources)
  foreach(src IN LISTS ARGN)
    get_filename_component(abs ${src} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY PARALLOR_WINDOW_SOURCES ${abs})
  endforeach()
endfunction()

function(parallor_window_libraries)
  set_property(GLOBAL APPEND PROPERTY PARALLOR_WINDOW_LIBRARIES ${ARGN})
endfunction()

function(parallor_finish_windows)
  get_property(srcs GLOBAL PROPERTY PARALLOR_WINDOW_SOURCES)
  get_property(libs GLOBAL PROPERTY PARALLOR_WINDOW_LIBRARIES)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(parallor_ui STATIC ${srcs})
  set_target_properties(parallor_ui PROPERTIES AUTOMOC ON)
  target_include_directories(parallor_ui PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(parallor_ui PUBLIC ${libs} Qt6::Widgets Qt6::PrintSupport)
endfunction()

# parallor_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, each of its cases registered with CTest, run headless.
function(parallor_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} parallor_testing GTest::gtest GTest::gtest_main)
  # Under the leak checker the tests take the suppressions of tests/lsan.supp (the font
  # libraries' caches, kept for the life of the process); the program itself takes none.
  set(lsan "")
  if(PARALLOR_SANITIZE)
    set(lsan ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${lsan})
endfunction()

# parallor_bench(<topic> SOURCES <files...> LIBS <targets...>) builds bench_<topic>.
function(parallor_bench topic)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${topic} ${B_SOURCES})
  target_link_libraries(bench_${topic} PRIVATE ${B_LIBS} parallor_benchsupport parallor_testing benchmark::benchmark)
endfunction()
