function Tester.onInit ( )
	local h = test.handle ( 999 )
	local rows = {
		test.row ( hashtable.isEmpty, { h }, true ),
		test.row ( hashtable.getSize, { h }, 0 ),
		test.row ( hashtable.get, { h, "a" }, nil ),
		test.row ( hashtable.getAt, { h, 0 }, nil ),
		test.row ( hashtable.getIndex, { h, "a" }, -1 ),
		test.row ( hashtable.getKeyAt, { h, 0 }, "" ),
		test.row ( hashtable.set, { h, "a", 1 } ),
		test.row ( hashtable.empty, { h } ),
		test.row ( hashtable.add, { h, "a", 1 } ),
		test.row ( hashtable.remove, { h, "a" } ),
		test.row ( hashtable.contains, { h, "a" }, false ),
		test.row ( hashtable.isEmpty, { }, true ),
		test.row ( hashtable.getIndex, { }, -1 ),
	}
	test.run ( rows )
	test.done ( )
end
