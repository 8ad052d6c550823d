# The browser build of moonpetal-glow: the same program, linked for WebAssembly
# and WebGL 1, with the page's files beside it (scripts/web.sh makes the site).
set_target_properties(moonpetal-glow PROPERTIES SUFFIX ".js")
# Parsers that recover from bad data by catching need exceptions; the rest of
# the game runs without their cost.
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/data/plist.cpp ${CMAKE_SOURCE_DIR}/engine/skeleton/skeleton_data.cpp
  DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS "-fexceptions")
target_link_options(moonpetal-glow PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sMODULARIZE=0
  "-sEXPORTED_FUNCTIONS=_main,_mpg_dump,_mpg_run_script,_mpg_back,_mpg_pointer,_mpg_visible"
  "-sEXPORTED_RUNTIME_METHODS=FS,ENV,UTF8ToString,ccall,addRunDependency,removeRunDependency"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/sdl2_js_deps.json")
# The browser's own frame loop, which the desktop's windowed loop hands over to.
target_sources(platform_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/web/web_loop.cpp)
