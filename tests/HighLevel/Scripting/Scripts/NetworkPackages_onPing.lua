function Tester.onPing ( n, s, extra )
	-- Sent through the server: the game's only user, this one, gets it with its values.
	test.eq ( n, 1 )
	test.eq ( s, "two" )
	test.eq ( extra, nil )
	test.done ( )
end
