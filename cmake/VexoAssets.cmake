include_guard()
# vexo_assets(<target> BUNDLE <name> DIR <dir>)
#
# Bakes the assets listed in <dir>/assets.txt (format: docs/assets.md) into ${VEXO_ASSET_DIR}/<name>/ and
# generates ${CMAKE_BINARY_DIR}/generated/assets/<name>.h, which <target> includes as "assets/<name>.h".
# Any fault in the list, a picture or a recipe fails the build with the file and line at fault.

find_program(VEXO_RSVG_CONVERT rsvg-convert)
find_file(VEXO_FACE_SPARTAN LeagueSpartan-ExtraBold.otf PATHS /usr/share/fonts/opentype/league-spartan NO_DEFAULT_PATH)
find_file(VEXO_FACE_CHERRYBOMB CherryBomb-Regular.otf PATHS /usr/share/fonts/opentype/cherrybomb NO_DEFAULT_PATH)

function(vexo_assets target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "BUNDLE;DIR" "")
  if(NOT ARG_BUNDLE OR NOT ARG_DIR)
    message(FATAL_ERROR "vexo_assets(${target}): give BUNDLE <name> and DIR <dir>")
  endif()
  if(NOT ARG_BUNDLE MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "vexo_assets(${target}): the bundle '${ARG_BUNDLE}' must be a name (letters, digits, _)")
  endif()
  get_filename_component(dir "${ARG_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(list_file "${dir}/assets.txt")
  if(NOT EXISTS "${list_file}")
    message(FATAL_ERROR "vexo_assets(${target}): no asset list ${list_file}")
  endif()
  if(NOT VEXO_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert is missing: install the Debian package librsvg2-bin")
  endif()
  if(NOT VEXO_FACE_SPARTAN)
    message(FATAL_ERROR "League Spartan is missing: install the Debian package fonts-league-spartan")
  endif()
  if(NOT VEXO_FACE_CHERRYBOMB)
    message(FATAL_ERROR "Cherry Bomb is missing: install the Debian package fonts-cherrybomb")
  endif()

  set(header "${CMAKE_BINARY_DIR}/generated/assets/${ARG_BUNDLE}.h")
  set(stamp "${CMAKE_BINARY_DIR}/generated/assets/${ARG_BUNDLE}.stamp")
  set(out "${VEXO_ASSET_DIR}/${ARG_BUNDLE}")
  file(GLOB inputs CONFIGURE_DEPENDS "${dir}/*.svg" "${dir}/*.sfx")
  add_custom_command(
    OUTPUT "${stamp}"
    BYPRODUCTS "${header}"
    COMMAND $<TARGET_FILE:vexo_bake> --list "${list_file}" --bundle ${ARG_BUNDLE} --out "${out}"
            --header "${header}" --rsvg "${VEXO_RSVG_CONVERT}"
            --face "spartan=${VEXO_FACE_SPARTAN}" --face "cherrybomb=${VEXO_FACE_CHERRYBOMB}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS vexo_bake "${list_file}" ${inputs}
    COMMENT "Baking the assets of ${ARG_BUNDLE}"
    VERBATIM)
  add_custom_target(vexo_assets_${ARG_BUNDLE} DEPENDS "${stamp}")
  add_dependencies(${target} vexo_assets_${ARG_BUNDLE})
  target_include_directories(${target} PRIVATE "${CMAKE_BINARY_DIR}/generated")
endfunction()
