function Tester.onInit ( )
	local h = this.htMap ( )
	local other = test.object ( 1 )
	hashtable.add ( h, "b", 1 )
	hashtable.add ( h, "a", 2 )
	hashtable.add ( h, "a", 5 )    -- a key already there keeps its value
	hashtable.set ( h, "zz", 1 )   -- set adds nothing
	hashtable.add ( h, "3", "three" )
	hashtable.add ( h, "A", true )
	hashtable.add ( h, "obj", other )
	hashtable.add ( h, "t", h )     -- not an object handle: the new key stays empty
	local rows = {
		test.row ( hashtable.getSize, { h }, 6 ),
		test.row ( hashtable.getKeyAt, { h, 0 }, "3" ),
		test.row ( hashtable.getKeyAt, { h, 1 }, "A" ),
		test.row ( hashtable.getKeyAt, { h, 2 }, "a" ),
		test.row ( hashtable.getKeyAt, { h, 3 }, "b" ),
		test.row ( hashtable.getKeyAt, { h, 4 }, "t" ),
		test.row ( hashtable.getKeyAt, { h, 5 }, "obj" ),
		test.row ( hashtable.getKeyAt, { h, 6 }, "" ),
		test.row ( hashtable.getKeyAt, { h, -1 }, "" ),
		test.row ( hashtable.getIndex, { h, "b" }, 3 ),
		test.row ( hashtable.getIndex, { h, "B" }, -1 ),
		test.row ( hashtable.get, { h, "a" }, 2 ),
		test.row ( hashtable.get, { h, "A" }, true ),
		test.row ( hashtable.get, { h, 3 }, "three" ),
		test.row ( hashtable.get, { h, "t" }, nil ),
		test.row ( hashtable.getAt, { h, 3 }, 1 ),
		test.row ( hashtable.getAt, { h, 6 }, nil ),
		test.row ( hashtable.contains, { h, "zz" }, false ),
		test.row ( hashtable.contains, { h, "t" }, true ),
	}
	test.run ( rows )
	test.eq ( object.isEqualTo ( hashtable.get ( h, "obj" ), other ), true, "object value" )
	hashtable.set ( h, "a", nil )
	test.eq ( hashtable.get ( h, "a" ), nil, "set to nil" )
	test.eq ( hashtable.contains ( h, "a" ), true, "a nil value keeps its key" )
	hashtable.set ( h, "b", "bee" )
	test.eq ( hashtable.get ( h, "b" ), "bee", "set" )
	hashtable.remove ( h, "A" )
	test.eq ( hashtable.getIndex ( h, "b" ), 2, "indexes move down" )
	hashtable.empty ( h )
	test.eq ( hashtable.isEmpty ( h ), true, "emptied" )
	test.done ( )
end
