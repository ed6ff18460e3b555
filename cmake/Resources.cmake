# tg_resources: assembles the packaged resources in ${CMAKE_BINARY_DIR}/Resources: a copy of the
# repository's Resources folder (catalogue, board files), the font from the system's DejaVu package and
# the sound effects synthesised by tools/soundgen. Each part is redone when its sources change.
set(TG_RESOURCES_OUT "${CMAKE_BINARY_DIR}/Resources")
set(TG_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The bold DejaVu Sans font copied into the packaged resources")

file(GLOB_RECURSE tg_resource_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Resources/*")
set(tg_resources_stamp "${CMAKE_BINARY_DIR}/tg_resources_copy.stamp")
add_custom_command(
  OUTPUT "${tg_resources_stamp}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TG_RESOURCES_OUT}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/Resources" "${TG_RESOURCES_OUT}"
  COMMAND ${CMAKE_COMMAND} -E touch "${tg_resources_stamp}"
  DEPENDS ${tg_resource_sources}
  COMMENT "Copying the packaged resources"
  VERBATIM)

set(tg_font_out "${TG_RESOURCES_OUT}/${TG_FONT_FILE}")
get_filename_component(tg_font_dir "${tg_font_out}" DIRECTORY)
add_custom_command(
  OUTPUT "${tg_font_out}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${tg_font_dir}"
  COMMAND ${CMAKE_COMMAND} -E copy "${TG_FONT_SOURCE}" "${tg_font_out}"
  DEPENDS "${TG_FONT_SOURCE}"
  COMMENT "Copying the font into the packaged resources"
  VERBATIM)

set(tg_sound_dir "${TG_RESOURCES_OUT}/sounds")
set(tg_sounds "${tg_sound_dir}/click.wav" "${tg_sound_dir}/match.wav" "${tg_sound_dir}/win.wav"
    "${tg_sound_dir}/nope.wav" "${tg_sound_dir}/refused.wav" "${tg_sound_dir}/pop.wav")
foreach(k RANGE 1 8)
  list(APPEND tg_sounds "${tg_sound_dir}/tick${k}.wav")
endforeach()
add_custom_command(
  OUTPUT ${tg_sounds}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${tg_sound_dir}"
  COMMAND soundgen "${tg_sound_dir}"
  DEPENDS soundgen
  COMMENT "Synthesising the sound effects"
  VERBATIM)

add_custom_target(tg_resources ALL DEPENDS "${tg_resources_stamp}" "${tg_font_out}" ${tg_sounds})

# Test programs that read the packaged resources need them built first; they are defined later.
function(tg_resources_for_tests)
  foreach(t tests_engine_sdl tests_engine_platform tests_game_Scene)
    if(TARGET ${t})
      add_dependencies(${t} tg_resources)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tg_resources_for_tests)
