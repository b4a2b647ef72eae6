function Tester.onPing ( n, s, b, z, u, extra )
	-- The table was skipped; the user handle became an object argument with no object.
	test.eq ( n, 1 )
	test.eq ( s, "t" )
	test.eq ( b, true )
	test.eq ( z, nil )
	test.eq ( u, nil )
	test.eq ( extra, nil )
	test.eq ( ai.set ( "nPings", ai.set ( "nPings" ) + 1 ), 1 )
	test.done ( )
end
