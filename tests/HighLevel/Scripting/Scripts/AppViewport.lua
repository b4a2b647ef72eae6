function Tester.onInit ( )
	-- A 320 x 240 window; turned a quarter, width and height exchange and the ratio inverts.
	local rows = {
		test.row ( application.getCurrentUserViewportWidth, { }, 320 ),
		test.row ( application.getCurrentUserViewportHeight, { }, 240 ),
		test.row ( application.getCurrentUserViewportAspectRatio, { }, test.approx ( 320 / 240, 1e-5 ) ),
		test.row ( application.saveCurrentUserScreen, { "upright.bmp", 100, 50 } ),
		test.row ( application.setOption, { application.kOptionViewportRotation, 3 } ),
		-- The size asked for is the one the user sees: the capture is taken across and turned back.
		test.row ( application.saveCurrentUserScreen, { "turned.bmp", 100, 50 } ),
		test.row ( application.getCurrentUserViewportWidth, { }, 240 ),
		test.row ( application.getCurrentUserViewportHeight, { }, 320 ),
		test.row ( application.getCurrentUserViewportAspectRatio, { }, test.approx ( 240 / 320, 1e-5 ) ),
		test.row ( application.setOption, { application.kOptionViewportRotation, 2 } ),
		test.row ( application.getCurrentUserViewportWidth, { }, 320 ),
		test.row ( application.setOption, { application.kOptionViewportRotation, 0 } ),
	}
	test.run ( rows )
	test.done ( )
end
