function Tester.onInit ( )
	local g, a, b = test.object ( 1 ), test.object ( 2 ), test.object ( 3 )
	local rows = {
		test.row ( group.getSubObjectCount, { g }, 2 ),
		test.row ( group.getSubObjectCount, { a }, 0 ),
		test.row ( group.getSubObjectCount, { test.handle ( 999 ) }, 0 ),
		test.row ( group.getSubObjectCount, { }, 0 ),
		test.row ( group.getSubObjectAt, { g, 2 }, nil ),
		test.row ( group.getSubObjectAt, { g, -1 }, nil ),
		test.row ( group.getSubObjectAt, { a, 0 }, nil ),
		test.row ( group.getSubObjectAt, { test.handle ( 999 ), 0 }, nil ),
		test.row ( group.getSubObjectAt, { }, nil ),
	}
	test.run ( rows )
	test.eq ( object.isEqualTo ( group.getSubObjectAt ( g, 0.9 ), a ), true, "0.9 reads as the first" )
	test.eq ( object.isEqualTo ( group.getSubObjectAt ( g, 1 ), b ), true, "the second" )
	test.done ( )
end
