# bench_effects_hud shows effects and flies HUD panels through the battle presentation.
target_link_libraries(bench_effects_hud PRIVATE battle_presentation)
