# bench_update extracts an update pack, downloads from the demo server and gunzips a version list.
target_link_libraries(bench_update PRIVATE boot net_http)
