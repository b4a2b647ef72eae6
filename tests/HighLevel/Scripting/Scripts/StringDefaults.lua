function Tester.onInit ( )
	local rows = {
		test.row ( string.isEmpty, { }, true ),
		test.row ( string.getLength, { }, 0 ),
		test.row ( string.getByte, { }, -1 ),
		test.row ( string.replace, { }, "" ),
		test.row ( string.contains, { }, true ),
		test.row ( string.contains, { nil, "" }, false ),
		test.row ( string.findFirst, { }, -1 ),
		test.row ( string.explode, { }, false ),
		test.row ( string.lower, { }, "" ),
		test.row ( string.upper, { { } }, "" ),
		test.row ( string.toNumber, { } ),
		test.row ( string.getSubString, { }, "" ),
		test.row ( string.crc32, { }, "00000000" ),
		test.row ( string.md5, { }, "d41d8cd98f00b204e9800998ecf8427e" ),
		test.row ( string.sha1, { }, test.any ( "string" ) ),
		test.row ( string.reverse, { }, "" ),
		test.row ( string.compare, { }, 0 ),
		test.row ( string.encodeHTML, { }, "" ),
		test.row ( string.decodeHTML, { }, "" ),
		test.row ( string.encodeURL, { }, "" ),
		test.row ( string.decodeURL, { true }, "" ),
	}
	test.run ( rows )
	-- the Lua library's functions keep that library's argument errors
	test.eq ( pcall ( string.len ), false, "len without a text" )
	test.eq ( pcall ( string.sub ), false, "sub without a text" )
	test.eq ( pcall ( string.rep ), false, "rep without a text" )
	test.eq ( pcall ( string.byte ), false, "byte without a text" )
	test.eq ( pcall ( string.dump ), false, "dump without a function" )
	test.eq ( pcall ( string.find ), false, "find without a text" )
	test.eq ( pcall ( string.gfind ), false, "gfind without a text" )
	test.eq ( pcall ( string.gsub ), false, "gsub without a text" )
	test.eq ( pcall ( string.format ), false, "format without a format" )
	test.eq ( string.char ( ), "", "char of nothing" )
	test.done ( )
end
