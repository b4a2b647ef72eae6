function Tester.onInit ( )
	local rows = {
		-- The second argument: the new scene's terrain streams from that address.
		test.row ( application.setCurrentUserScene, { "Ground", test.value ( "url" ) }, true ),
	}
	test.run ( rows )
	test.done ( )
end
