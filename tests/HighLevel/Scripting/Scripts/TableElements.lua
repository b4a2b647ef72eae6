function Tester.onInit ( )
	local t = this.tList ( )
	local other = test.object ( 1 )
	test.eq ( table.isEmpty ( t ), true, "new list" )
	table.add ( t, 1 )
	table.add ( t, "two" )
	table.add ( t, true )
	table.add ( t, nil )       -- the null object
	table.add ( t, t )         -- not an object handle: a nil element
	local rows = {
		test.row ( table.getSize, { t }, 5 ),
		test.row ( table.getAt, { t, 0 }, 1 ),
		test.row ( table.getAt, { t, 1 }, "two" ),
		test.row ( table.getAt, { t, 2 }, true ),
		test.row ( table.getAt, { t, 3 }, nil ),
		test.row ( table.getAt, { t, 4 }, nil ),
		test.row ( table.getAt, { t, 5 }, nil ),
		test.row ( table.getAt, { t, -1 }, nil ),
		test.row ( table.getFirst, { t }, 1 ),
		-- a last element that reads as nil gives no value at all
		test.row ( table.getLast, { t } ),
		test.row ( table.contains, { n = 2, t, nil }, true ),
		test.row ( table.contains, { t, t }, true ),
		test.row ( table.contains, { t, "two" }, true ),
		test.row ( table.contains, { t, "tw" }, false ),
		test.row ( table.contains, { t, 0.1 }, false ),
		test.row ( table.contains, { t, false }, false ),
		test.row ( table.contains, { t }, false ),
	}
	test.run ( rows )
	table.setAt ( t, 4, 0.1 )
	test.eq ( table.contains ( t, 0.1 ), true, "0.1 as floats" )
	table.setAt ( t, 4, t )
	test.eq ( table.getLast ( t ), 0.1, "a table handle leaves the element" )
	table.setAt ( t, 0, other )
	test.eq ( object.isEqualTo ( table.getAt ( t, 0 ), other ), true, "object element" )
	test.eq ( table.contains ( t, other ), true, "contains the object" )
	table.insertAt ( t, 5, "end" )
	test.eq ( table.getSize ( t ), 6, "insert at the count appends" )
	table.insertAt ( t, 7, "x" )
	test.eq ( table.getSize ( t ), 6, "insert past the count does nothing" )
	table.insertAt ( t, 0, "first" )
	test.eq ( table.getFirst ( t ), "first", "insert at 0" )
	table.removeFirst ( t )
	table.removeLast ( t )
	table.removeAt ( t, 1 )
	table.removeAt ( t, 9 )
	test.eq ( table.getSize ( t ), 4, "three removed" )
	test.eq ( table.getAt ( t, 1 ), true, "the later elements moved down" )
	table.empty ( t )
	test.eq ( table.getSize ( t ), 0, "emptied" )
	for i = 0, 4 do table.add ( t, i ) end
	local a, b, c, d = table.getRangeAt ( t, 2, 10 )
	test.eq ( a, 2, "range 1" ) test.eq ( b, 3, "range 2" ) test.eq ( c, 4, "range 3" ) test.eq ( d, nil, "range end" )
	test.run ( { test.row ( table.getRangeAt, { t, 2, 0 } ), test.row ( table.getRangeAt, { t, 5, 1 } ),
		test.row ( table.getRangeAt, { t, 0, -1 }, 0, 1, 2, 3, 4 ), test.row ( table.getRangeAt, { t, 2, -1 }, 2, 3, 4 ) } )
	table.setRangeAt ( t, 3, "a", "b", "c", "d" )
	test.run ( { test.row ( table.getRangeAt, { t, 0, 5 }, 0, 1, 2, "a", "b" ), test.row ( table.getSize, { t }, 5 ) } )
	table.reverse ( t )
	test.run ( { test.row ( table.getRangeAt, { t, 0, 5 }, "b", "a", 2, 1, 0 ) } )
	table.swap ( t, 0, 4 )
	table.swap ( t, 0, 5 )
	test.run ( { test.row ( table.getRangeAt, { t, 0, 5 }, 0, "a", 2, 1, "b" ) } )
	test.eq ( table.reserve ( t, 0 ), true, "reserve 0" )
	-- every element comes back, however many there are
	table.empty ( t )
	for i = 0, 199 do table.add ( t, i ) end
	local all = { table.getRangeAt ( t, 0, 200 ) }
	local n, sum = 0, 0
	for _, v in pairs ( all ) do n = n + 1 sum = sum + v end
	test.eq ( n, 200, "200 elements" )
	test.eq ( sum, 19900, "200 elements whole" )
	test.eq ( all [ 200 ], 199, "the last of 200" )
	-- three elements (room for four), then room for ten more: the C++ side reads the capacity
	local s = this.tSpare ( )
	for i = 1, 3 do table.add ( s, i ) end
	test.eq ( table.reserve ( s, 10 ), true, "reserve 10" )
	test.done ( )
end
