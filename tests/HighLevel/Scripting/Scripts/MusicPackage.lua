function Tester.onInit ( )
	application.setCurrentUserScene ( "Level" )
	local scene = application.getCurrentUserScene ( )
	local rows = {
		test.row ( music.getPlaybackProgress, { scene }, 0 ),
		test.row ( music.play, { scene, -1, 0.5 } ),
		test.row ( music.playAdditional, { scene, "", 1 }, true ),
		test.row ( music.playAdditional, { scene, "Missing", 1 }, false ),
		test.row ( music.playAdditional, { test.handle ( 0 ), "", 1 }, false ),
		test.row ( music.setVolume, { scene, 0.5, 1 } ),
		test.row ( music.stop, { scene, 0 } ),
		test.row ( music.getSpectrumLevel, { scene, 440 }, 0 ),
		test.row ( music.enableSpectrumAnalyzer, { scene, true } ),
		test.row ( music.pause, { scene, 1 } ),
		test.row ( music.pause, { test.handle ( 0 ), 1 } ),
		test.row ( music.getPlaybackProgress, { test.handle ( 0 ) }, 0 ),
	}
	test.run ( rows )
	test.done ( )
end
