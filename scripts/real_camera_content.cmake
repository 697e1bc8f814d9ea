# Makes what the real_camera_* scenarios and `./run camera` film and
# recognise, in OUT:
#   content/     the demo pack with its targets' index, built by PACK;
#   poster.avi   VIDEO's camera video of the demo poster.
# Run as: cmake -DSOURCE=... -DOUT=... -DPACK=... -DVIDEO=... -P this file.
file(REMOVE_RECURSE ${OUT}/content)
file(COPY ${SOURCE}/demo/content/ DESTINATION ${OUT}/content)
execute_process(COMMAND ${PACK} targets build ${OUT}/content COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND ${VIDEO} ${SOURCE}/demo/content/targets/poster/image.png ${OUT}/poster.avi
                COMMAND_ERROR_IS_FATAL ANY)
