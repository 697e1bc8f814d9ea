# Makes what the real_camera_* scenarios and `./run camera` film and
# recognise: the demo pack's targets index (demo/content/targets/targets.index,
# built by PACK, not kept in git), OUT/poster.avi, VIDEO's camera video of the
# demo poster, and OUT/tour.mp4, the camera tour's video of every demo target
# in turn (demo/scenarios/camera_tour.shots).
# Run as: cmake -DSOURCE=... -DOUT=... -DPACK=... -DVIDEO=... -P this file.
execute_process(COMMAND ${PACK} targets build ${SOURCE}/demo/content COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${VIDEO} ${SOURCE}/demo/content/targets/poster/image.png ${OUT}/poster.avi
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${VIDEO} --shots ${SOURCE}/demo/scenarios/camera_tour.shots ${OUT}/tour.mp4
                COMMAND_ERROR_IS_FATAL ANY)
