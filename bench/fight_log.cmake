# bench_fight_log: the battle log's hit booking against plain integer-keyed maps, and one report's
# gathering (with its copy of the log), its document build and nlohmann's dump of the document.
target_link_libraries(bench_fight_log PRIVATE battle_targeting battle_units nlohmann_json::nlohmann_json)
