function Tester.onInit ( )
	local h = test.handle ( 999 )
	local rows = {
		test.row ( table.isEmpty, { h }, true ),
		test.row ( table.getSize, { h }, 0 ),
		test.row ( table.getAt, { h, 0 }, nil ),
		test.row ( table.getLast, { h }, nil ),
		test.row ( table.getFirst, { h }, nil ),
		test.row ( table.setAt, { h, 0, 1 } ),
		test.row ( table.empty, { h } ),
		test.row ( table.add, { h, 1 } ),
		test.row ( table.removeAt, { h, 0 } ),
		test.row ( table.removeLast, { h } ),
		test.row ( table.removeFirst, { h } ),
		test.row ( table.insertAt, { h, 0, 1 } ),
		test.row ( table.contains, { h, 1 }, false ),
		test.row ( table.shuffle, { h } ),
		test.row ( table.reverse, { h } ),
		test.row ( table.swap, { h, 0, 1 } ),
		test.row ( table.reserve, { h, 4 }, false ),
		test.row ( table.getRangeAt, { h, 0, 4 } ),
		test.row ( table.setRangeAt, { h, 0, 1, 2 } ),
		test.row ( table.isEmpty, { }, true ),
		test.row ( table.getRangeAt, { } ),
	}
	test.run ( rows )
	test.done ( )
end
