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
function(tp_test_suite layer)
  cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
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
endfunction()
