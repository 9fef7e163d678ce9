# With REDOX_UNITY a target's sources are compiled a few at a time, each
# batch as one source that includes them (CMake's unity build). Once the
# headers come precompiled, a library file still pays for loading the
# precompiled header, and a test file is mostly gtest's expansions and the Qt
# and gtest templates they instantiate; a batch loads the header once and
# generates each template once instead of once per file.
#
# The files of a batch share one translation unit: two files of one folder
# must not define the same name in an anonymous namespace, nor lean on a
# "using namespace" another file of the folder brings in.
#
# A batch is rebuilt whole when one of its files changes, and a file added to
# a folder moves the files after it to other batches, which a compiler cache
# then misses; so where ccache is at hand, each file stays its own source.
if(CCACHE_PROGRAM)
  set(unity_default OFF)
else()
  set(unity_default ON)
endif()
option(REDOX_UNITY "Compile the test programs and libraries in batches of sources" ${unity_default})
set(REDOX_UNITY_BATCH 8 CACHE STRING "Most sources in one batch of a unity build")

# Turns on the unity build for target, its sources split into batches of
# nearly equal size, none larger than REDOX_UNITY_BATCH: ten files become two
# of five rather than eight and two, so that no batch is left to compile alone
# at the end.
function(redox_unity target)
  if(NOT REDOX_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 2)
    return()
  endif()
  math(EXPR batches "(${count} + ${REDOX_UNITY_BATCH} - 1) / ${REDOX_UNITY_BATCH}")
  math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  # In a batch a test file is no longer the main file, and g++ takes its
  # fixture in an anonymous namespace for one in a header: it would warn of
  # every test built on it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
