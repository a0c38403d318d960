# Warnings, sanitizers and the data-directory facts every target of ours shares.

# vq_target_options(<target>): our warning set and, with VQ_SANITIZE, the sanitizers.
function(vq_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
  if(VQ_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# vq_add_library(<name> SOURCES ... LIBS ... [ROOT dir]): one static library of
# ours whose headers are included by name from ROOT (by default the folder
# that defines it); LIBS are passed on to whatever links it.
function(vq_add_library name)
  cmake_parse_arguments(L "" "ROOT" "SOURCES;LIBS" ${ARGN})
  if(NOT L_ROOT)
    set(L_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  vq_target_options(${name})
  target_include_directories(${name} PUBLIC ${L_ROOT})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# vq_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable whose
# cases ctest lists one by one. Tests run from the source tree so they find
# assets/ and shaders/ where the game does.
function(vq_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  vq_target_options(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The solver's tables are read from the files the build makes, not built
  # again in every test process.
  add_dependencies(${name} vq_solver_tables)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "MESA_SHADER_CACHE_DIR=${PROJECT_BINARY_DIR}/mesa-cache")
endfunction()

# vq_add_bench(<name> SOURCES ... LIBS ...): one Google Benchmark program.
# Benchmarks too run from the source tree, and are told where it is.
function(vq_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  vq_target_options(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE VQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(${name} vq_solver_tables)
endfunction()

include(GoogleTest)
