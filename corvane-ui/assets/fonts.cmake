# Turns the installed font files into byte arrays at build time.
function(corvane_embed_fonts target)
endfunction()
