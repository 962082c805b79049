# How the tree is compiled and linked: a compiler cache that hits from any folder, unity builds,
# precompiled headers, the fastest linker on the machine and light debug information. Included
# right after project(), before any target.

# The compiler cache. scripts/build.sh sets CCACHE_BASEDIR to the source root, so the cache keys
# hold paths relative to the clone; the prefix maps below keep the absolute folder out of the
# objects (debug information, __FILE__), so a clone in another folder hits what this one filled.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()

# Unity builds: each library compiles its sources in batches of TP_UNITY_BATCH files, so the Qt
# and standard headers are parsed once a batch instead of once a file.
option(TP_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(TP_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
set(CMAKE_UNITY_BUILD ${TP_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${TP_UNITY_BATCH})

# Debug information: line tables (-g1) are enough for stack traces and cost a fraction of full
# information to write and link; TP_FULL_DEBUG_INFO=ON gives the full -g.
option(TP_FULL_DEBUG_INFO "Full debug information (-g) in RelWithDebInfo builds" OFF)
if(NOT TP_FULL_DEBUG_INFO)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO
           "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# The linker: mold, else lld, else the default (GNU ld).
if(NOT TP_LINKER)
  foreach(candidate mold lld)
    find_program(TP_LINKER_PROGRAM_${candidate} ld.${candidate})
    if(TP_LINKER_PROGRAM_${candidate})
      set(TP_LINKER ${candidate})
      break()
    endif()
  endforeach()
endif()
if(TP_LINKER)
  add_link_options(-fuse-ld=${TP_LINKER})
  message(STATUS "Linker: ${TP_LINKER}")
endif()
