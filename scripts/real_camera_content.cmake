# Makes what the real_camera_* scenarios and `./run camera` film and
# recognise, in OUT:
#   content/     the demo pack, with the poster as a recognition target
#                (its picture, the video target's metadata, an id and a
#                printed width) and the targets' index built by PACK;
#   poster.avi   VIDEO's camera video of the poster.
# Run as: cmake -DSOURCE=... -DOUT=... -DPACK=... -DVIDEO=... -P this file.
file(REMOVE_RECURSE ${OUT}/content)
file(COPY ${SOURCE}/demo/content/ DESTINATION ${OUT}/content)
set(poster ${SOURCE}/demo/content/media/targets/poster/poster.png)
set(target ${OUT}/content/targets/poster)
if(NOT EXISTS ${target})
  file(MAKE_DIRECTORY ${target})
  file(COPY_FILE ${poster} ${target}/image.png)
  file(COPY_FILE ${SOURCE}/tests/scenarios/targets/video.xml ${target}/metadata.xml)
  file(WRITE ${target}/target.toml "id = \"uid-poster\"\nwidth = 0.3\n")
endif()
execute_process(COMMAND ${PACK} targets build ${OUT}/content COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND ${VIDEO} ${poster} ${OUT}/poster.avi COMMAND_ERROR_IS_FATAL ANY)
