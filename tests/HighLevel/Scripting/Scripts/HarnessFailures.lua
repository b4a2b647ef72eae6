function Tester.onInit ( )
	local rows = {
		test.row ( application.getUserCount, { }, 1 ),
		test.row ( application.getUserCount, { }, 2 ),
		test.row ( application.getUserCount, { } ),
		test.row ( application.getCurrentUser, { }, test.any ( "number" ) ),
	}
	test.run ( rows )
	test.eq ( log.message ( ), 1, "checked" )
	test.done ( )
end
