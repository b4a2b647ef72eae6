function Tester.onInit ( )
	local rows = {
		test.row ( debug.drawLine, { 0, 0, 0, 1, 1, 1, 1, 0, 0, 1 } ),
		test.row ( debug.drawLine, { } ),
		test.row ( debug.getTotalMemoryUsed, { }, test.any ( "number" ) ),
		test.row ( debug.getTotalMemoryUsed, { "x", { } }, test.any ( "number" ) ),
	}
	test.run ( rows )
	test.ok ( debug.getTotalMemoryUsed ( ) > 0, "some memory is in use" )
	-- The engine's own allocations: a hash table's entries show in the total and leave it again.
	local h = ai.set ( "htBig" )
	local before = debug.getTotalMemoryUsed ( )
	for i = 1, 500 do hashtable.add ( h, "key" .. i, i ) end
	local grown = debug.getTotalMemoryUsed ( )
	hashtable.empty ( h )
	local after = debug.getTotalMemoryUsed ( )
	test.ok ( grown > before, "the entries are counted" )
	test.ok ( after < grown, "and leave the total" )
	test.done ( )
end
