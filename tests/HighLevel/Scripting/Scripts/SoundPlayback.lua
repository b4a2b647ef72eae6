-- test.object ( 1 ) plays from a bank holding a tone of four seconds under 0, 2 and 5.
function Tester.onInit ( )
	local h = test.object ( 1 )
	local rows = {
		-- Only the sounds of the bank play.
		test.row ( sound.play, { h, 1, 1, false, 1 } ),
		test.row ( sound.isPlaying, { h, 1 }, false ),
		test.row ( sound.play, { h, 0, 0.5, true, 1 } ),
		test.row ( sound.isPlaying, { h, 0 }, true ),
		test.row ( sound.isPaused, { h, 0 }, false ),
		test.row ( sound.pause, { h, 0 } ),
		test.row ( sound.isPaused, { h, 0 }, true ),
		test.row ( sound.resume, { h, 0 } ),
		test.row ( sound.isPaused, { h, 0 }, false ),
		test.row ( sound.setPlaybackProgress, { h, 0, 0.5 } ),
		test.row ( sound.getPlaybackProgress, { h, 0 }, test.approx ( 0.5, 0.05 ) ),
		-- A playing sound is not restarted by play.
		test.row ( sound.play, { h, 0, 1, true, 1 } ),
		test.row ( sound.getPlaybackProgress, { h, 0 }, test.approx ( 0.5, 0.05 ) ),
		-- A paused one resumes with the volume and looping play gives.
		test.row ( sound.pause, { h, 0 } ),
		test.row ( sound.play, { h, 0, 0.75, false, 1 } ),
		test.row ( sound.isPaused, { h, 0 }, false ),
		-- The old name plays once at full volume; volume and pitch follow.
		test.row ( sound.playSound, { h, 2 } ),
		test.row ( sound.isPlaying, { h, 2 }, true ),
		test.row ( sound.setVolume, { h, 2, 0.25 } ),
		test.row ( sound.setPitch, { h, 2, 2 } ),
		test.row ( sound.play, { h, 5, 1, true, 1 } ),
		test.row ( sound.isPlaying, { h, 5 }, true ),
		test.row ( sound.stop, { h, 5 } ),
		test.row ( sound.isPlaying, { h, 5 }, false ),
	}
	test.run ( rows )
	test.done ( )
end
