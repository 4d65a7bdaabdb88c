# The coarse search's phase correlation with OpenCV's DFT against FFTW's, the candidate it was chosen over.
find_library(FFTW3F_LIBRARY fftw3f REQUIRED)
add_executable(phase_correlation_bench phase_correlation_bench.cpp)
target_compile_options(phase_correlation_bench PRIVATE ${QUILLORY_WARNINGS})
target_link_libraries(phase_correlation_bench PRIVATE quillory_align ${FFTW3F_LIBRARY} benchmark::benchmark)
