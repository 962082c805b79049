# tp_layer(<name> [SHARED] [DEPS <targets>...])
#
# Declares the library of one layer folder: every .cpp/.h under the folder, public include
# root at src/ (so code includes "engine/TQuery.h"), and the layers it may use. A wrong
# arrow between layers fails to link because only the listed targets are visible.
function(tp_layer name)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT sources MATCHES "\\.cpp")
    message(STATUS "Layer ${name}: no sources yet, skipped")
    return()
  endif()
  # Layers not built yet are left out, so a half-built tree still configures.
  set(deps "")
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^tp_" AND NOT TARGET ${dep})
      message(STATUS "Layer ${name}: ${dep} not built yet")
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  if(ARG_SHARED)
    add_library(tp_${name} SHARED ${sources})
  else()
    add_library(tp_${name} STATIC ${sources})
  endif()
  target_include_directories(tp_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tp_${name} PUBLIC ${deps})
  target_compile_options(tp_${name} PRIVATE -Wall -Wextra)
endfunction()

# tp_test_suite(<layer> DEPS <targets>... [GUI])
#
# One test executable per layer folder under tests/, run by CTest headless.
#
# COST: the suite's usual seconds, so that CTest starts the longest suites first even on a fresh
# build tree (it learns the real figures from the first run).
function(tp_test_suite layer)
  cmake_parse_arguments(ARG "GUI" "COST" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # Helpers that several suites share are compiled once, in their support library.
  get_property(support_sources GLOBAL PROPERTY TP_TEST_SUPPORT_SOURCES)
  if(support_sources)
    list(REMOVE_ITEM sources ${support_sources})
  endif()
  add_executable(test_${layer} ${sources})
  target_include_directories(test_${layer} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_GUI)
    target_link_libraries(test_${layer} PRIVATE tp_test_main_gui)
  else()
    target_link_libraries(test_${layer} PRIVATE tp_test_main_core)
  endif()
  target_link_libraries(test_${layer} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  add_test(NAME ${layer} COMMAND test_${layer})
  set_tests_properties(${layer} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TP_SOURCE_DIR=${PROJECT_SOURCE_DIR};TP_BINARY_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT 900)
  if(ARG_COST)
    set_tests_properties(${layer} PROPERTIES COST ${ARG_COST})
  endif()
endfunction()

# tp_test_support(<name> SOURCES <files>... DEPS <targets>...)
#
# A helper that several test suites share (a throw-away database, a workbook reader, ...),
# compiled once as the static library tp_test_<name>; its folder is on the include path of every
# suite that links it, and the suite of that folder leaves its sources out.
function(tp_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(sources "")
  set(dirs "")
  foreach(source ${ARG_SOURCES})
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    get_filename_component(dir ${path} DIRECTORY)
    string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
    list(APPEND sources ${path})
    if(EXISTS ${header})
      list(APPEND sources ${header})
    endif()
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  add_library(tp_test_${name} STATIC ${sources})
  target_include_directories(tp_test_${name} PUBLIC ${dirs} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(tp_test_${name} PUBLIC ${ARG_DEPS} GTest::gtest)
  target_compile_options(tp_test_${name} PRIVATE -Wall -Wextra)
  set_property(GLOBAL APPEND PROPERTY TP_TEST_SUPPORT_SOURCES ${sources})
endfunction()
