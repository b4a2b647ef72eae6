function Tester.onPosted ( s )
	test.eq ( s, "later" )
	test.done ( )
end
