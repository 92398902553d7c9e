# Include roots that hold one layer each, and the game's guard against SDL and
# Box2D. Both live in the build tree; the sources stay where they are.
set(WINDLOFT_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)

# windloft_layer_root(<layer>): sets WINDLOFT_LAYER_ROOT_<layer> to a folder
# whose only entry is <layer> -> src/<layer>, so "<layer>/X.h" resolves there
# and nothing else of src/ does.
function(windloft_layer_root layer)
  set(root ${WINDLOFT_LAYERS_DIR}/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  set(WINDLOFT_LAYER_ROOT_${layer} ${root} PARENT_SCOPE)
endfunction()

# windloft_game_guard(<var>): sets <var> to a folder holding, for every SDL2 and
# Box2D header on this system (and at least SDL.h, SDL2/SDL.h, box2d/box2d.h),
# a header of the same name that stops the compile with the rule.
function(windloft_game_guard var)
  set(guard ${WINDLOFT_LAYERS_DIR}/game-guard)
  set(names SDL.h SDL2/SDL.h box2d/box2d.h)
  foreach(tgt SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer box2d::box2d)
    if(NOT TARGET ${tgt})
      continue()
    endif()
    get_target_property(dirs ${tgt} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${dirs} /usr/include)
      if(NOT IS_DIRECTORY "${dir}")
        continue()
      endif()
      # SDL's own folder is a root of its targets (<SDL.h>), and also reached
      # through the system root as <SDL2/SDL.h>.
      file(GLOB sdl RELATIVE ${dir} ${dir}/SDL*.h ${dir}/SDL2/*.h ${dir}/box2d/*.h)
      get_filename_component(leaf ${dir} NAME)
      if(leaf STREQUAL "SDL2")
        file(GLOB inner RELATIVE ${dir} ${dir}/*.h)
        foreach(h ${inner})
          list(APPEND sdl ${h} SDL2/${h})
        endforeach()
      endif()
      list(APPEND names ${sdl})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  foreach(h ${names})
    if(h MATCHES "^box2d/")
      set(what "Box2D")
    else()
      set(what "SDL")
    endif()
    # CONFIGURE writes only on a change, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${guard}/${h} CONTENT
      "#error \"windloft layers: src/game never includes ${what} (<${h}>); the engine wraps it behind engine/*.h\"\n"
      @ONLY)
  endforeach()
  set(${var} ${guard} PARENT_SCOPE)
endfunction()
