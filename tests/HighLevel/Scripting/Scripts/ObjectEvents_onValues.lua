function Tester.onValues ( n, s, b, z, o, last )
	-- The table, the user and the value that names no handle were skipped.
	test.eq ( n, 1 )
	test.eq ( s, "t" )
	test.eq ( b, true )
	test.eq ( z, nil )
	test.eq ( object.isEqualTo ( o, test.object ( 2 ) ), true )
	test.eq ( last, "end" )
	test.eq ( object.isEqualTo ( ai.getLinkedObject ( ), test.object ( 1 ) ), true )
	test.done ( )
end
