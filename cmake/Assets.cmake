# Build-time assets: the game's sounds are made by our own generator (tools/synth) and
# written to ${CMAKE_BINARY_DIR}/assets/audio/<name>.wav, beside the executables, where the
# engine looks for them. They are made again only when the generator changes.

file(GLOB HG_SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/synth/*.cpp)
add_executable(hopgrove-synth ${HG_SYNTH_SOURCES})
target_compile_options(hopgrove-synth PRIVATE ${HG_WARNINGS})
# The generator always runs optimised, so even a debug build makes the sounds in seconds.
target_compile_options(hopgrove-synth PRIVATE -O2)
target_link_libraries(hopgrove-synth PRIVATE Threads::Threads)

set(HG_SOUND_NAMES
  Touch1 Touch2 Marge Spawn Slot Button Clear Coin Open Reel Win Lose LevelUp BGM_1 BGM_2)
set(HG_AUDIO_DIR ${CMAKE_BINARY_DIR}/assets/audio)
set(HG_SOUND_FILES "")
foreach(name ${HG_SOUND_NAMES})
  list(APPEND HG_SOUND_FILES ${HG_AUDIO_DIR}/${name}.wav)
endforeach()

add_custom_command(
  OUTPUT ${HG_SOUND_FILES}
  COMMAND hopgrove-synth ${HG_AUDIO_DIR}
  DEPENDS hopgrove-synth
  COMMENT "Making the game's sounds"
  VERBATIM)
add_custom_target(hg_assets DEPENDS ${HG_SOUND_FILES})

# Everything built on the game library (the game, its tools and tests) finds the sounds.
add_dependencies(hg_game hg_assets)
