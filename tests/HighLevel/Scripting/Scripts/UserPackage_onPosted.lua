function Tester.onPosted ( s, n )
	test.eq ( s, "later" )
	test.eq ( n, 3 )
	test.done ( )
end
