-- The pattern functions of the Lua library hold their matcher to a depth of 200: every item after
-- which the matcher may call itself (a class followed by ? * + or -, a capture bracket) counts one.
function Tester.onInit ( )
	local function refused ( f, ... )
		local ok, message = pcall ( f, ... )
		return ok == false and message == "pattern too complex"
	end
	-- Each item counts one; the text lets the whole pattern match at once, without backtracking. A
	-- pattern that also matches empty matches once more at the end of the text.
	local items = {
		{ "a?", "a", 2 }, { "a*b", "ab", 1 }, { "a+b", "aab", 1 }, { "a-b", "ab", 1 }, { ".-b", "xb", 1 },
		{ "[%a]?", "a", 2 }, { "%d*x", "12x", 1 }, { "[^x]+x", "yx", 1 },
	}
	for _, item in ipairs ( items ) do
		local pattern, text = string.rep ( item [ 1 ], 200 ), string.rep ( item [ 2 ], 200 )
		local length = string.len ( text )
		local label = item [ 1 ] .. " 200 times"
		test.run ( {
			test.row ( string.find, { text, pattern }, 1, length ),
			test.row ( string.gsub, { text, pattern, "x" }, string.rep ( "x", item [ 3 ] ), item [ 3 ] ),
		} )
		local found
		for w in string.gfind ( text, pattern ) do found = found or w end
		test.eq ( found, text, label .. " gfind" )
		-- one more optional byte is one level past the bound
		test.ok ( refused ( string.find, text, pattern .. "a?" ), label .. " and one find" )
		test.ok ( refused ( string.gsub, text, pattern .. "a?", "x" ), label .. " and one gsub" )
		test.ok ( refused ( string.gfind, text, pattern .. "a?" ), label .. " and one gfind" )
	end
	-- a capture counts one for each bracket, a position capture one
	local a168 = string.rep ( "a", 168 )
	local captured = string.rep ( "(a)", 32 ) .. string.rep ( "a?", 136 )
	local positions = "()" .. string.rep ( "a?", 198 ) .. "()"
	test.run ( {
		test.row ( string.gsub, { a168, captured, "%1" }, "a", 1 ),
		test.row ( string.find, { "ab", positions }, 1, 1, 1, 2 ),
	} )
	test.ok ( refused ( string.gsub, a168, captured .. "a?", "" ), "captures and one" )
	test.ok ( refused ( string.find, "ab", "a?" .. positions ), "position captures and one" )

	-- What is not an item that recurses: escaped quantifiers, quantifier bytes in sets (after a first
	-- or an escaped ] too), the byte after %b xy, %f[set] and a back reference, and a find that
	-- matches plainly.
	test.run ( {
		test.row ( string.find, { string.rep ( "?", 300 ), string.rep ( "%?", 300 ) }, 1, 300 ),
		test.row ( string.find, { string.rep ( "-", 300 ), string.rep ( "[?*+-]", 300 ) }, 1, 300 ),
		test.row ( string.find, { string.rep ( "?", 300 ), string.rep ( "[]?]", 300 ) }, 1, 300 ),
		test.row ( string.find, { string.rep ( "]", 300 ), string.rep ( "[%]?]", 300 ) }, 1, 300 ),
		test.row ( string.find, { string.rep ( "x", 300 ), string.rep ( "[^]?]", 300 ) }, 1, 300 ),
		test.row ( string.find, { string.rep ( "()*", 300 ), string.rep ( "%b()*", 300 ) }, 1, 900 ),
		test.row ( string.find, { string.rep ( "a-", 300 ), string.rep ( "a%f[%W]-", 300 ) }, 1, 600 ),
		test.row ( string.find, { "a" .. string.rep ( "a*", 300 ), "(a)" .. string.rep ( "%1*", 300 ) }, 1, 601, "a" ),
		test.row ( string.find, { string.rep ( "a", 10 ), string.rep ( "a?", 1000 ), 1, true }, nil ),
		test.row ( string.find, { "x" .. string.rep ( "a?", 300 ), string.rep ( "a?", 300 ), 1, true }, 2, 601 ),
		-- without a special byte a find is plain too; ) is not one
		test.row ( string.find, { string.rep ( ")", 300 ), string.rep ( ")", 300 ) }, 1, 300 ),
		-- the anchor of find and gsub is not an item, to gfind it is a byte like another
		test.row ( string.find, { "?" .. string.rep ( "a", 200 ), "^?" .. string.rep ( "a?", 200 ) }, 1, 201 ),
		test.row ( string.gsub, { string.rep ( "a", 200 ), "^" .. string.rep ( "a?", 200 ), "x" }, "x", 1 ),
		test.row ( string.find, { "a", "^?" .. string.rep ( "a?", 200 ) }, nil ),
	} )
	local found
	for w in string.gfind ( "^" .. string.rep ( "a", 199 ), "^?" .. string.rep ( "a?", 199 ) ) do found = found or w end
	test.eq ( found, "^" .. string.rep ( "a", 199 ), "gfind's ^ with a quantifier" )
	test.ok ( refused ( string.gfind, "a", "^?" .. string.rep ( "a?", 200 ) ), "gfind's ^? and 200 more" )
	-- a start position is not the plain flag: without that flag the pattern is still bounded
	test.ok ( refused ( string.find, "a", string.rep ( "a?", 201 ), 1 ), "a start without plain" )

	-- The million items that ended the player are refused like any other pattern past the bound.
	test.ok ( refused ( string.find, string.rep ( "a", 1e6 ), string.rep ( "a?", 1e6 ) ), "a million a?" )
	test.ok ( refused ( string.gsub, string.rep ( "a", 1e6 ), string.rep ( "a?", 1e6 ), "" ), "gsub of a million" )

	-- Patterns scripts use keep their results.
	local words = ""
	for w in string.gfind ( "one, two,three", "[^,%s]+" ) do words = words .. "[" .. w .. "]" end
	test.eq ( words, "[one][two][three]", "words" )
	test.run ( {
		test.row ( string.find, { "  hello  ", "^%s*(.-)%s*$" }, 1, 9, "hello" ),
		test.row ( string.gsub, { "key=value, a=b", "(%w+)=(%w+)", "%2=%1" }, "value=key, b=a", 2 ),
		test.row ( string.find, { "v1.25", "(%d+)%.(%d+)" }, 2, 5, "1", "25" ),
		test.row ( string.find, { "THE (quick) fox", "%((%a+)%)" }, 5, 11, "quick" ),
		test.row ( string.find, { "[tag]", "^%[(.*)%]$" }, 1, 5, "tag" ),
		test.row ( string.gsub, { "x = 1 + 2", "%s", "" }, "x=1+2", 4 ),
		test.row ( string.gsub, { "hello world", "%f[%a]%a", string.upper }, "Hello World", 2 ),
		test.row ( string.find, { "a.b", ".", 1, true }, 2, 2 ),
		test.row ( string.find, { "f(x)", "(", 1, true }, 2, 2 ),
	} )
	-- the library's own errors stay as they were
	test.eq ( pcall ( string.find, "a", "%" ), false, "a pattern ending in %" )
	test.eq ( pcall ( string.gsub, "a", "[a", "" ), false, "a set without ]" )
	test.eq ( pcall ( string.find ), false, "find without a text" )
	test.done ( )
end
