function Tester.onPing ( n, s, z, b, o, extra )
	-- The table was skipped; the others keep their order.
	test.eq ( n, 1 )
	test.eq ( s, "text" )
	test.eq ( z, nil )
	test.eq ( b, true )
	test.eq ( object.isEqualTo ( o, test.object ( 1 ) ), true )
	test.eq ( extra, nil )
	-- The test made the user remote since: its main object no longer shows.
	test.eq ( user.getMainObject ( application.getCurrentUser ( ) ), nil )
	test.done ( )
end
