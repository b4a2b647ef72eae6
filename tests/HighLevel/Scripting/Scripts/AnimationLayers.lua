function Tester.onInit ( )
	-- Object 1 has an animation controller whose bank holds clip 0 "Walk" (key frames 5 to 40) and
	-- clip 2 "Jump" (0 to 12); object 2 has no controller.
	local o = test.object ( 1 )
	local bare = test.object ( 2 )
	test.eq ( animation.kPlaybackModeOnce, 0 )
	test.eq ( animation.kPlaybackModeLoopMirrored, 4 )
	local rows = {
		test.row ( animation.getCurrentClip, { o, 0 }, 0 ),
		test.row ( animation.getPlaybackKeyFrameBegin, { o, 0 }, 5 ),
		test.row ( animation.getPlaybackKeyFrameEnd, { o, 0 }, 40 ),
		test.row ( animation.getPlaybackCursor, { o, 0 }, 5 ),
		test.row ( animation.getPlaybackSpeed, { o, 1 }, 60 ),
		test.row ( animation.getPlaybackLevel, { o, 1 }, 0 ),
		test.row ( animation.getPlaybackMode, { o, 1 }, animation.kPlaybackModeLoop ),
		test.row ( animation.getSkeletonScale, { o, 7 }, 1 ),
		test.row ( animation.getPlaybackIgnoreNotAnimatedChannels, { o, 7 }, true ),
		test.row ( animation.getPlaybackIgnoreIfCursorOutOfRange, { o, 7 }, true ),
		-- Layers above 7 (8.7 reads as 8) have nothing to answer.
		test.row ( animation.getCurrentClip, { o, 8 }, 0 ),
		test.row ( animation.getPlaybackSpeed, { o, 8.7 }, 0 ),
		test.row ( animation.getPlaybackLevel, { o, 9 }, 0 ),
		test.row ( animation.getPlaybackKeyFrameBegin, { o, 200 }, 0 ),
		test.row ( animation.getPlaybackKeyFrameEnd, { o, 8 }, 0 ),
		test.row ( animation.getPlaybackMode, { o, 8 }, 0 ),
		test.row ( animation.getPlaybackCursor, { o, 8 }, 0 ),
		test.row ( animation.getSkeletonScale, { o, 8 }, 0 ),
		test.row ( animation.getPlaybackIgnoreNotAnimatedChannels, { o, 8 }, false ),
		test.row ( animation.getPlaybackIgnoreIfCursorOutOfRange, { o, 255 }, false ),
		-- Clips by index cut to 8 bits.
		test.row ( animation.getClipName, { o, 258 }, "Jump" ),
		test.row ( animation.getClipKeyFrameRangeMax, { o, 258 }, 12 ),
		test.row ( animation.getClipKeyFrameRangeMin, { o, 0 }, 5 ),
		test.row ( animation.getClipName, { o, 1 }, "" ),
		test.row ( animation.getClipKeyFrameRangeMax, { o, 1 }, 0 ),
		-- No controller: 0, false or "".
		test.row ( animation.getCurrentClip, { bare, 0 }, 0 ),
		test.row ( animation.getPlaybackSpeed, { bare, 0 }, 0 ),
		test.row ( animation.getPlaybackIgnoreNotAnimatedChannels, { bare, 0 }, false ),
		test.row ( animation.getClipName, { bare, 0 }, "" ),
		test.row ( animation.getClipKeyFrameRangeMin, { bare, 0 }, 0 ),
		test.row ( animation.setPlaybackSpeed, { bare, 0, 5 } ),
	}
	test.run ( rows )

	animation.setPlaybackLevel ( o, 1, 1.5 )
	test.eq ( animation.getPlaybackLevel ( o, 1 ), 1, "level clamped" )
	animation.setPlaybackLevel ( o, 1, -2 )
	test.eq ( animation.getPlaybackLevel ( o, 1 ), 0, "negative level" )
	animation.setPlaybackSpeed ( o, 8.7, 5 )
	test.eq ( animation.getPlaybackSpeed ( o, 0 ), 60, "layer 8 ignored" )
	animation.setCurrentClip ( o, 257, 2 )
	test.eq ( animation.getCurrentClip ( o, 1 ), 2, "layer 257 is layer 1" )
	test.eq ( animation.getPlaybackKeyFrameEnd ( o, 1 ), 12 )
	test.eq ( animation.getPlaybackCursor ( o, 1 ), 0 )
	animation.setPlaybackCursor ( o, 1, 6 )
	animation.changeClip ( o, 1, 2 )
	test.eq ( animation.getPlaybackCursor ( o, 1 ), 6, "the same clip keeps the cursor" )
	animation.setPlaybackKeyFrameBegin ( o, 1, 8 )
	test.eq ( animation.getPlaybackCursor ( o, 1 ), 8, "raised to the range" )
	animation.setPlaybackKeyFrameEnd ( o, 1, 7 )
	test.eq ( animation.getPlaybackCursor ( o, 1 ), 7, "lowered to the range" )
	animation.setPlaybackMode ( o, 2, 260 )
	test.eq ( animation.getPlaybackMode ( o, 2 ), 4, "mode cut to 8 bits" )
	animation.matchPlaybackCursor ( o, 3, 1 )
	test.eq ( animation.getPlaybackCursor ( o, 3 ), 7, "matched" )
	animation.setPlaybackCursor ( o, 3, 2 )
	animation.matchPlaybackCursor ( o, 3, 9 )
	animation.matchPlaybackCursor ( o, 9, 1 )
	test.eq ( animation.getPlaybackCursor ( o, 3 ), 2, "layers above 7 match nothing" )
	animation.setSkeletonScale ( o, 4, 2.5 )
	test.eq ( animation.getSkeletonScale ( o, 4 ), 2.5 )
	animation.setPlaybackIgnoreNotAnimatedChannels ( o, 4, false )
	test.eq ( animation.getPlaybackIgnoreNotAnimatedChannels ( o, 4 ), false )
	animation.setPlaybackIgnoreIfCursorOutOfRange ( o, 4, false )
	test.eq ( animation.getPlaybackIgnoreIfCursorOutOfRange ( o, 4 ), false )
	animation.setObjectChannel ( o, "root" )

	-- object.setAnimBank makes the controller, keeps it when the bank is missing and takes it away
	-- for no name.
	test.eq ( object.setAnimBank ( bare, "Nowhere" ), false, "no such bank" )
	test.eq ( object.hasController ( bare, object.kControllerTypeAnimation ), true, "made all the same" )
	test.eq ( object.setAnimBank ( bare, "Moves" ), true )
	test.eq ( animation.getClipName ( bare, 2 ), "Jump" )
	test.eq ( animation.getPlaybackKeyFrameBegin ( bare, 0 ), 5, "the first clip's range" )
	test.eq ( object.setAnimBank ( bare, "" ), true )
	test.eq ( object.hasController ( bare, object.kControllerTypeAnimation ), false )
	test.done ( )
end
