function Tester.onInit ( )
	local other = application.getCurrentUser ( )  -- a user: no object, no table
	local rows = {
		test.row ( ai.set, { "nNumber", 5 }, 5 ),
		test.row ( ai.set, { "nNumber", "7" }, 7 ),
		test.row ( ai.set, { "nNumber", " 0x10 " }, 16 ),
		test.row ( ai.set, { "nNumber", "7x" }, 16 ),
		test.row ( ai.set, { "nNumber", true }, 16 ),
		test.row ( ai.setBaseVariable, { "nNumber" }, 16 ),
		test.row ( ai.set, { "nNumber", 1, 2 }, 16 ),
		test.row ( ai.set, { "sText", 1234567 }, "1.23457e+06" ),
		test.row ( ai.set, { "sText", "abc" }, "abc" ),
		test.row ( ai.set, { "sText", false }, "abc" ),
		test.row ( ai.set, { "bFlag", true }, true ),
		test.row ( ai.set, { n = 2, "bFlag", nil }, true ),
		test.row ( ai.set, { "bFlag", 0 }, true ),
		test.row ( ai.set, { "bFlag", false }, false ),
		test.row ( ai.set, { "oObject", test.object ( 1 ) }, test.any ( "userdata" ) ),
		test.row ( ai.set, { "oObject", other }, test.any ( "userdata" ) ),
		test.row ( ai.set, { n = 2, "oObject", nil }, nil ),
		test.row ( ai.set, { "tList" }, test.any ( "userdata" ) ),
		test.row ( ai.set, { "tList", other }, test.any ( "userdata" ) ),
		test.row ( ai.set, { 12 }, nil ),
	}
	test.run ( rows )
	-- Containers take a copy of what the handle names, and their own content handed back stays whole.
	local map, spare = ai.set ( "htMap" ), ai.set ( "htSpare" )
	hashtable.add ( spare, "k", 1 )
	hashtable.add ( spare, "j", 2 )
	local doc, page = ai.set ( "xDoc" ), ai.set ( "xPage" )
	test.eq ( xml.createFromString ( page, "<page n=\"2\"/>" ), true )
	-- The root is looked up at each row: a copy replaces the elements a handle taken earlier names.
	local function rootName ( ) return xml.getElementName ( xml.getRootElement ( doc ) ) end
	rows = {
		test.row ( ai.set, { "htMap", spare }, test.any ( "userdata" ) ),
		test.row ( hashtable.getSize, { map }, 2 ),
		test.row ( hashtable.add, { spare, "i", 3 } ),
		test.row ( hashtable.getSize, { map }, 2 ),
		test.row ( ai.set, { "htMap", map }, test.any ( "userdata" ) ),
		test.row ( hashtable.getSize, { map }, 2 ),
		test.row ( ai.set, { "htMap", doc }, test.any ( "userdata" ) ),
		test.row ( hashtable.getSize, { map }, 2 ),
		test.row ( ai.set, { "xDoc", page }, test.any ( "userdata" ) ),
		test.row ( rootName, { }, "page" ),
		test.row ( ai.set, { "xDoc", doc }, test.any ( "userdata" ) ),
		test.row ( rootName, { }, "page" ),
		test.row ( ai.set, { "xDoc", map }, test.any ( "userdata" ) ),
		test.row ( rootName, { }, "page" ),
	}
	test.run ( rows )
	test.done ( )
end
