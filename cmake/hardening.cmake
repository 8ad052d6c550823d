# The distribution's hardening for what we ship (the game and the Android
# bridge library): the stack protector, fortified C library calls, control-flow
# protection, and a relocation table made read-only before the program starts
# (full RELRO). The fuzz and sanitizer builds and the browser build go without:
# their own instrumentation checks more, and emscripten has none of these.
if(MPG_FUZZ OR MPG_SANITIZE OR EMSCRIPTEN)
  return()
endif()
add_compile_options(-fstack-protector-strong -fcf-protection)
# The fortified calls need the optimiser; a Debug build without it would only warn.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
