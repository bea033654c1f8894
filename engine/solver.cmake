# Equation solver of the frame method, its test and its benchmark.
# Included from engine/CMakeLists.txt (the engine library and its test pick up
# every other source of engine/ and engine/tests/).

qsb_add_library(tornquil_solver ${CMAKE_CURRENT_LIST_DIR}/solver.cpp)

# Synthetic frame-like systems, shared by the test and the benchmark.
qsb_add_library(tornquil_solver_models ${CMAKE_CURRENT_LIST_DIR}/bench/frame_like.cpp)
target_link_libraries(tornquil_solver_models PUBLIC tornquil_solver)

qsb_add_test(solver_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/solver_test.cpp
  LIBS tornquil_solver tornquil_solver_models)

if(benchmark_FOUND)
  qsb_add_executable(solver_bench ${CMAKE_CURRENT_LIST_DIR}/bench/solver_bench.cpp)
  set_target_properties(solver_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(solver_bench PRIVATE tornquil_solver tornquil_solver_models benchmark::benchmark)
endif()
