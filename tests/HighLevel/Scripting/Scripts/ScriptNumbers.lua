function Tester.onInit ( )
	-- Numbers the engine hands back are compared here as doubles, with Lua's own == (test.eq would
	-- compare them as floats), and printed with Lua's own tostring and ..: each must be the literal
	-- that set it, as it was written. Object 1 is a plain object, object 2 a light.
	local o = test.object ( 1 )
	local lamp = test.object ( 2 )
	local zero = 0
	local negativeZero = -zero  -- made while running: the compiler folds a written -0 into 0

	object.setTranslation ( o, 0.1, 0, 0, object.kGlobalSpace )
	local x = object.getTranslation ( o, object.kGlobalSpace )
	test.ok ( x == 0.1, "the translation set to 0.1 reads back as " .. tostring ( x ) )
	test.ok ( tostring ( x ) == "0.1", "tostring shows " .. tostring ( x ) )
	test.ok ( "x = " .. x == "x = 0.1", "a label shows x = " .. x )

	-- Each literal, the number its float reads back as, and how that number prints.
	local awkward = {
		{ 0.1, 0.1, "0.1" },
		{ 1 / 3, 0.33333334, "0.33333334" },
		{ 1e-7, 1e-7, "1e-07" },
		{ 3.4e38, 3.4e38, "3.4e+38" },
		{ 16777217, 16777216, "16777216" },
		{ 1e10, 1e10, "10000000000" },
		{ -2.5, -2.5, "-2.5" },
	}
	for i, c in ipairs ( awkward ) do
		object.setTranslation ( o, c[1], c[1], c[1], object.kGlobalSpace )
		local tx, ty, tz = object.getTranslation ( o, object.kGlobalSpace )
		test.ok ( tx == c[2] and ty == c[2] and tz == c[2], "translation " .. c[3] .. " reads back as " .. tostring ( tx ) )
		test.ok ( tostring ( tx ) == c[3], "translation " .. c[3] .. " prints as " .. tostring ( tx ) )
	end

	-- A number variable through `this`, and an element of a table variable.
	local t = this.tList ( )
	for i, c in ipairs ( { { 0.1, 0.1, "0.1" }, { 1 / 3, 0.33333334, "0.33333334" }, { negativeZero, 0, "-0" } } ) do
		this.nValue ( c[1] )
		local v = this.nValue ( )
		test.ok ( v == c[2] and tostring ( v ) == c[3], "this.nValue " .. c[3] .. " reads back as " .. tostring ( v ) )
		table.add ( t, c[1] )
		local e = table.getAt ( t, i - 1 )
		test.ok ( e == c[2] and tostring ( e ) == c[3], "table element " .. c[3] .. " reads back as " .. tostring ( e ) )
	end

	-- A HUD position goes through the viewport and back; these two come back as the same floats.
	local label = hud.newComponent ( application.getCurrentUser ( ), hud.kComponentTypeLabel )
	hud.setComponentPosition ( label, 80.6, 20.7 )
	local hx, hy = hud.getComponentPosition ( label )
	test.ok ( hx == 80.6 and hy == 20.7, "the HUD position reads back as " .. hx .. ", " .. hy )
	test.ok ( hx .. ", " .. hy == "80.6, 20.7", "the HUD position prints as " .. hx .. ", " .. hy )

	-- A light colour is kept in bytes: 0.2 is 51, read back as the float 51 / 255, which prints
	-- 0.20000002; 0.5 is 127, 0.49803925.
	light.setColor ( lamp, 0.2, 0.5, 1 )
	local r, g, b = light.getColor ( lamp )
	test.ok ( r == 0.20000002 and g == 0.49803925 and b == 1, "the colour reads back as " .. r .. " " .. g .. " " .. b )
	test.ok ( r .. " " .. g .. " " .. b == "0.20000002 0.49803925 1", "the colour prints as " .. r .. " " .. g .. " " .. b )

	-- Package constants are floats too.
	test.ok ( math.kPi == 3.1415927 and tostring ( math.kPi ) == "3.1415927", "math.kPi is " .. tostring ( math.kPi ) )
	test.ok ( math.kEpsilon == 0.000001, "math.kEpsilon is " .. tostring ( math.kEpsilon ) )

	ai.sendEvent ( "onValues", 0.1, 1 / 3, negativeZero )
	test.done ( )
end
