include_guard()
function(vexo_assets)
endfunction()
