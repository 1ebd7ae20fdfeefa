# Lays the sample data into the program tree without touching what is already there: a file
# is copied only where no file of that name exists, so the user's edits in the tree (pack
# files, rendered thumbnails) survive every build.
#   cmake -DSOURCE=<data folder> -DTARGET=<tree> -P lay_sample_data.cmake
if(NOT SOURCE OR NOT TARGET)
  message(FATAL_ERROR "lay_sample_data.cmake needs SOURCE and TARGET")
endif()
file(MAKE_DIRECTORY "${TARGET}/bin")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(rel IN LISTS files)
  set(dest "${TARGET}/${rel}")
  if(NOT EXISTS "${dest}" AND NOT IS_SYMLINK "${dest}")
    get_filename_component(dir "${dest}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY "${SOURCE}/${rel}" DESTINATION "${dir}")
  endif()
endforeach()
