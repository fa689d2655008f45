# The suite's own folders, made fresh: cmake -DPASTA=<folder> -P ambiente_prepara.cmake
file(REMOVE_RECURSE ${PASTA})
foreach(sub IN ITEMS casa dados config cache run tmp)
    file(MAKE_DIRECTORY ${PASTA}/${sub})
endforeach()
# A runtime folder must be private to its user, or the toolkit refuses it.
file(CHMOD ${PASTA}/run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
