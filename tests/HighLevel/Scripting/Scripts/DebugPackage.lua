function Tester.onInit ( )
	local rows = {
		test.row ( debug.drawLine, { 0, 0, 0, 1, 1, 1, 1, 0, 0, 1 } ),
		test.row ( debug.drawLine, { } ),
		test.row ( debug.getTotalMemoryUsed, { }, test.any ( "number" ) ),
		test.row ( debug.getTotalMemoryUsed, { "x", { } }, test.any ( "number" ) ),
	}
	test.run ( rows )
	test.ok ( debug.getTotalMemoryUsed ( ) > 0, "some memory is in use" )
	test.done ( )
end
