function Tester.onInit ( )
	-- The game runs at a frame time of 0.02: minimum and maximum are both that.
	local rows = {
		test.row ( application.setMinFrameTime, { 0 } ),
		test.row ( application.setMaxFrameTime, { 5 } ),
		test.row ( application.setFrameTimeFactor, { -2 } ),
		test.row ( application.getFrameTimeFactor, { }, 0 ),
		test.row ( application.setFrameTimeFactor, { 2 } ),
		test.row ( application.getFrameTimeFactor, { }, 2 ),
		test.row ( application.resetTotalFrameTime, { -3 } ),
		test.row ( application.getTotalFrameTime, { }, 0 ),
		test.row ( application.resetTotalFrameTime, { 7.5 } ),
		test.row ( application.getTotalFrameTime, { }, 7.5 ),
		test.row ( application.resetAverageFrameTime, { 100 } ),
	}
	test.run ( rows )
	test.done ( )
end
