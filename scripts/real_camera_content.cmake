# Makes what the real_camera_* scenarios and `./run camera` film and
# recognise, in OUT:
#   content/     the demo pack with its recognition targets
#                (demo/content/targets/) and their index built by PACK;
#   poster.avi   VIDEO's camera video of the poster.
# Run as: cmake -DSOURCE=... -DOUT=... -DPACK=... -DVIDEO=... -P this file.
file(REMOVE_RECURSE ${OUT}/content ${OUT}/targets)
file(COPY ${SOURCE}/demo/content/ DESTINATION ${OUT}/content)
# The demo target folders link their metadata in demo/targets/, beside the
# content folder: copied alongside, the links hold.
file(COPY ${SOURCE}/demo/targets DESTINATION ${OUT})
set(poster ${SOURCE}/demo/content/media/targets/poster/poster.png)
execute_process(COMMAND ${PACK} targets build ${OUT}/content COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND ${VIDEO} ${poster} ${OUT}/poster.avi COMMAND_ERROR_IS_FATAL ANY)
