# The host program: a headless player over playlist files. Audio files' lengths are
# read with TagLib where it is installed.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TAGLIB IMPORTED_TARGET taglib)
add_library(tallymere_host_program STATIC
  host_program/audio_plausibility.cpp
  host_program/changes.cpp
  host_program/arguments.cpp
  host_program/command_runner.cpp
  host_program/commands.cpp
  host_program/completion.cpp
  host_program/decoding.cpp
  host_program/diagnostics.cpp
  host_program/running_component.cpp
  host_program/duration.cpp
  host_program/help.cpp
  host_program/inputs.cpp
  host_program/line_reader.cpp
  host_program/listing.cpp
  host_program/location.cpp
  host_program/options.cpp
  host_program/player.cpp
  host_program/playlist_file.cpp
  host_program/records.cpp
  host_program/report.cpp
  host_program/session.cpp
  host_program/state_file.cpp
  host_program/stop.cpp
  host_program/text.cpp
  host_program/xspf.cpp
)
# XSPF through an XML library, JSON records through a JSON library, and the prompt
# through libedit.
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(LIBEDIT REQUIRED IMPORTED_TARGET libedit)
find_package(nlohmann_json REQUIRED)
target_link_libraries(tallymere_host_program PUBLIC PkgConfig::PUGIXML PkgConfig::LIBEDIT nlohmann_json::nlohmann_json)
if(TAGLIB_FOUND)
  # Where TagLib only estimates, libmpg123's frame scan and libsndfile's frame count.
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
  pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
  target_sources(tallymere_host_program PRIVATE host_program/audio_length_taglib.cpp host_program/exact_length.cpp)
  target_link_libraries(tallymere_host_program PUBLIC PkgConfig::TAGLIB PkgConfig::MPG123 PkgConfig::SNDFILE)
else()
  message(STATUS "TagLib not found: the host program will not read lengths from audio files")
  target_sources(tallymere_host_program PRIVATE host_program/audio_length_none.cpp)
endif()
target_link_libraries(tallymere_host_program PUBLIC tallymere_standin)

target_include_directories(tallymere_host_program PRIVATE ${PROJECT_SOURCE_DIR})

add_executable(tallymere-host host_program/main.cpp)
target_include_directories(tallymere-host PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tallymere-host PRIVATE tallymere_host_program)
add_dependencies(tallymere-host foo_tallymere)
