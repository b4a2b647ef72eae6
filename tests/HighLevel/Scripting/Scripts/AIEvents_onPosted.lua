function Tester.onPosted ( s )
	test.eq ( s, "later" )
	test.eq ( ai.set ( "nPings" ), 1, "the posted event comes after the sent one" )
	test.done ( )
end
