function Tester.onInit ( )
	local banked = test.object ( 1 )
	local plain = test.object ( 2 )
	local rows = {
		-- The bank holds "Steps" under 2 and "Door" under 7.
		test.row ( sound.getName, { banked, 2 }, "Steps" ),
		test.row ( sound.getName, { banked, 7.9 }, "Door" ),
		test.row ( sound.getName, { banked, 5 }, "" ),
		test.row ( sound.getName, { banked, -1 }, "" ),
		test.row ( sound.getName, { plain, 2 }, "" ),
		test.row ( sound.isPlaying, { banked, 2 }, false ),
		test.row ( sound.isPaused, { banked, -1 }, false ),
		test.row ( sound.getPlaybackProgress, { banked, 2 }, 0 ),
		test.row ( sound.isSpatializationEnabled, { banked }, false ),
		test.row ( sound.getSpatializationRolloffFactor, { banked }, 1 ),
		test.row ( sound.getSpatializationReferenceDistance, { banked }, 1 ),
		test.row ( sound.enableSpatialization, { banked, true } ),
		test.row ( sound.isSpatializationEnabled, { banked }, true ),
		test.row ( sound.setSpatializationRolloffFactor, { banked, -3 } ),
		test.row ( sound.getSpatializationRolloffFactor, { banked }, -3 ),
		test.row ( sound.setSpatializationReferenceDistance, { banked, 12.5 } ),
		test.row ( sound.getSpatializationReferenceDistance, { banked }, 12.5 ),
		-- Without a sound controller the getters answer 0, not a new controller's 1.
		test.row ( sound.getSpatializationRolloffFactor, { plain }, 0 ),
		test.row ( sound.getSpatializationReferenceDistance, { plain }, 0 ),
		test.row ( sound.isSpatializationEnabled, { plain }, false ),
		test.row ( sound.play, { plain, 2, 1, false, 1 } ),
		test.row ( sound.play, { test.handle ( 0 ), 2, 1, false, 1 } ),
		test.row ( sound.playSound, { banked, 9 } ),
		test.row ( sound.stop, { banked, 2 } ),
		-- object.setSoundBank: a bank that is not found leaves a controller without one, the bank
		-- found by name is the controller's, and the empty name takes the controller away.
		test.row ( object.setSoundBank, { plain, "Missing" }, false ),
		test.row ( object.hasController, { plain, object.kControllerTypeSound }, true ),
		test.row ( sound.getName, { plain, 7 }, "" ),
		test.row ( object.setSoundBank, { plain, "Bank" }, true ),
		test.row ( sound.getName, { plain, 7 }, "Door" ),
		test.row ( object.setSoundBank, { plain, "" }, true ),
		test.row ( object.hasController, { plain, object.kControllerTypeSound }, false ),
	}
	test.run ( rows )
	test.done ( )
end
