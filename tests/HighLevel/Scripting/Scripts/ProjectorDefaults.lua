function Tester.onInit ( )
	local h = test.handle ( 999 )
	local rows = {
		test.row ( projector.setColor, { h, 1, 1, 1 } ),
		test.row ( projector.getColor, { h }, 0, 0, 0 ),
		test.row ( projector.setOpacity, { h, 0.5 } ),
		test.row ( projector.getOpacity, { h }, 0 ),
		test.row ( projector.setFieldOfView, { h, 10 } ),
		test.row ( projector.getFieldOfView, { h }, 0 ),
		test.row ( projector.setMinClipDistance, { h, 1 } ),
		test.row ( projector.getMinClipDistance, { h }, 0 ),
		test.row ( projector.setMaxClipDistance, { h, 1 } ),
		test.row ( projector.getMaxClipDistance, { h }, 0 ),
		test.row ( projector.setMap, { h, "Slide", projector.kMapTypeTexture } ),
		test.row ( projector.playMapMovie, { h } ),
		test.row ( projector.pauseMapMovie, { h } ),
		test.row ( projector.stopMapMovie, { h } ),
	}
	test.run ( rows )
	test.done ( )
end
