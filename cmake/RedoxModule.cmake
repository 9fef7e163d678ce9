# One folder of src/ is one module: its logic files (everything outside ui/)
# form the library redox_<name>, which links QtCore and QtGui only; its windows
# (the files under ui/) form redox_<name>_ui. Files are picked up by glob so
# that adding a file needs no edit here.
set(REDOX_LOGIC_MODULES "" CACHE INTERNAL "")
set(REDOX_UI_MODULES "" CACHE INTERNAL "")

function(redox_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB_RECURSE logic_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER logic_sources EXCLUDE REGEX "/ui/")
  list(FILTER logic_sources EXCLUDE REGEX "/main\\.cpp$")
  if(logic_sources)
    add_library(redox_${name} STATIC ${logic_sources})
  else()
    add_library(redox_${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  target_include_directories(redox_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(redox_${name} PUBLIC Qt6::Core Qt6::Gui ${ARG_DEPS})
  target_compile_options(redox_${name} PRIVATE -Wall -Wextra)
  redox_precompile(redox_${name} logic)
  redox_unity(redox_${name})
  set(REDOX_LOGIC_MODULES ${REDOX_LOGIC_MODULES} redox_${name} CACHE INTERNAL "")

  file(GLOB_RECURSE ui_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(ui_sources)
    add_library(redox_${name}_ui STATIC ${ui_sources})
    target_link_libraries(redox_${name}_ui PUBLIC redox_${name} Qt6::Widgets
                          Qt6::PrintSupport ${ARG_UI_DEPS})
    target_compile_options(redox_${name}_ui PRIVATE -Wall -Wextra)
    redox_precompile(redox_${name}_ui ui)
    redox_unity(redox_${name}_ui)
    set(REDOX_UI_MODULES ${REDOX_UI_MODULES} redox_${name}_ui CACHE INTERNAL "")
  endif()
endfunction()

# tests/<name>/*.cpp become the test program test_<name>, run headless.
function(redox_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE redox_test_support ${ARG_LIBS})
  target_compile_definitions(test_${name} PRIVATE
      REDOX_FIXTURES="${dir}/fixtures")
  redox_precompile(test_${name} test)
  redox_unity(test_${name})
  gtest_discover_tests(test_${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
