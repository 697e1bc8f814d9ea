# Makes what the real_camera_* scenarios and `./run camera` film and
# recognise: the demo pack's targets index (demo/content/targets/targets.index,
# built by PACK, not kept in git) and OUT/poster.avi, VIDEO's camera video of
# the demo poster.
# Run as: cmake -DSOURCE=... -DOUT=... -DPACK=... -DVIDEO=... -P this file.
execute_process(COMMAND ${PACK} targets build ${SOURCE}/demo/content COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${VIDEO} ${SOURCE}/demo/content/targets/poster/image.png ${OUT}/poster.avi
                COMMAND_ERROR_IS_FATAL ANY)
