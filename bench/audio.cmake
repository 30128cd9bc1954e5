# bench_audio decodes a 3-minute MP3 through MelvoPlayer and plays cached rows through the centre.
target_link_libraries(bench_audio PRIVATE audio)
