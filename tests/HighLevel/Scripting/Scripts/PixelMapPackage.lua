function Tester.onInit ( )
	-- "Canvas" is a loaded pixel map of 4480 x 8 black transparent pixels, unlocked.
	local h = pixelmap.getResourceHandle ( "Canvas" )
	local bad = test.handle ( 9999 )
	test.ok ( h, "found by its name as it is" )
	local rows = {
		test.row ( pixelmap.getWidth, { h }, 4480 ),
		test.row ( pixelmap.getHeight, { h }, 8 ),
		test.row ( pixelmap.getResourceHandle, { "Nothing" }, nil ),
		test.row ( pixelmap.getWidth, { bad }, nil ),
		test.row ( pixelmap.getHeight, { bad }, nil ),
		test.row ( pixelmap.lock, { bad }, false ),
		test.row ( pixelmap.getBrushCount, { bad }, 0 ),
		test.row ( pixelmap.getBrushWidth, { h, "none" }, nil ),
		test.row ( pixelmap.getBrushHeight, { h, "none" }, nil ),
		test.row ( pixelmap.getBrushOrigin, { h, "none" }, nil, nil ),
		test.row ( pixelmap.getPixel, { bad, 0, 0 }, nil, nil, nil, nil ),
		test.row ( pixelmap.saveToTexture, { bad, "a" }, false ),
		test.row ( pixelmap.createBrushFromRectangle, { bad, "b", 0, 0, 1, 1 }, false ),
		-- Unlocked, writes change nothing.
		test.row ( pixelmap.setPixel, { h, 2, 3, 255, 0, 0, 128 } ),
		test.row ( pixelmap.getPixel, { h, 2, 3 }, 0, 0, 0, 0 ),
		test.row ( pixelmap.lock, { h }, true ),
		test.row ( pixelmap.setPixel, { h, 2, 3, 255, 0, 0, 128 } ),
		test.row ( pixelmap.getPixel, { h, 2, 3 }, 255, 0, 0, 128 ),
		-- Components are the low 8 bits of the whole number; positions the low 16 bits, 0 below 0.
		test.row ( pixelmap.setPixel, { h, 1, 1, 256, -1, 255.9, 0 } ),
		test.row ( pixelmap.getPixel, { h, 1, 1 }, 0, 255, 255, 0 ),
		test.row ( pixelmap.setPixel, { h, -4, -4, 1, 2, 3, 4 } ),
		test.row ( pixelmap.getPixel, { h, 0, 0 }, 1, 2, 3, 4 ),
		test.row ( pixelmap.setPixel, { h, 70000, 1, 9, 8, 7, 6 } ),
		test.row ( pixelmap.getPixel, { h, 4464, 1 }, 9, 8, 7, 6 ),
		-- Outside the map nothing is written and nothing read.
		test.row ( pixelmap.setPixel, { h, 0, 8, 9, 9, 9, 9 } ),
		test.row ( pixelmap.getPixel, { h, 0, 8 }, nil, nil, nil, nil ),
		test.row ( pixelmap.getPixel, { h, 4480, 0 }, nil, nil, nil, nil ),
	}
	test.run ( rows )

	-- Decal with a transparent pen: a line leaves the row as it was, a point still writes the pen.
	pixelmap.setPixel ( h, 3, 5, 50, 60, 70, 80 )
	pixelmap.setBlendMode ( h, pixelmap.kBlendModeDecal )
	pixelmap.setPenColor ( h, 10, 20, 30, 0 )
	pixelmap.setPenMode ( h, pixelmap.kPenModeSolid )
	pixelmap.drawLine ( h, 0, 5, 9, 5 )
	test.run ( { test.row ( pixelmap.getPixel, { h, 3, 5 }, 50, 60, 70, 80 ), test.row ( pixelmap.getPixel, { h, 9, 5 }, 0, 0, 0, 0 ) } )
	pixelmap.drawPoint ( h, 3, 5 )
	test.run ( { test.row ( pixelmap.getPixel, { h, 3, 5 }, 10, 20, 30, 0 ) } )

	-- Add mode (no constant): the outline writes each corner twice.
	pixelmap.setBlendMode ( h, 3 )
	pixelmap.setPenColor ( h, 10, 10, 10, 10 )
	pixelmap.setFillMode ( h, pixelmap.kFillModeNone )
	pixelmap.drawRectangle ( h, 20, 2, 24, 6 )
	test.run ( {
		test.row ( pixelmap.getPixel, { h, 20, 2 }, 20, 20, 20, 20 ),
		test.row ( pixelmap.getPixel, { h, 24, 6 }, 20, 20, 20, 20 ),
		test.row ( pixelmap.getPixel, { h, 22, 2 }, 10, 10, 10, 10 ),
		test.row ( pixelmap.getPixel, { h, 22, 4 }, 0, 0, 0, 0 ),
	} )

	-- Corners in any order, inclusive: (34, 4) to (32, 2) fills 3 x 3.
	pixelmap.setBlendMode ( h, pixelmap.kBlendModeReplace )
	pixelmap.setPenMode ( h, pixelmap.kPenModeNone )
	pixelmap.setFillMode ( h, pixelmap.kFillModeSolid )
	pixelmap.setFillColor ( h, 1, 2, 3, 4 )
	pixelmap.drawRectangle ( h, 34, 4, 32, 2 )
	pixelmap.drawPoint ( h, 36, 4 )
	test.run ( {
		test.row ( pixelmap.getPixel, { h, 32, 2 }, 1, 2, 3, 4 ),
		test.row ( pixelmap.getPixel, { h, 34, 4 }, 1, 2, 3, 4 ),
		test.row ( pixelmap.getPixel, { h, 35, 4 }, 0, 0, 0, 0 ),
		test.row ( pixelmap.getPixel, { h, 36, 4 }, 0, 0, 0, 0 ),
	} )

	-- Brushes: cut from the map, origin limited to the last column and row, stamped by the pen.
	test.run ( {
		test.row ( pixelmap.createBrushFromRectangle, { h, "dot", 0, 0, 1, 1 }, true ),
		test.row ( pixelmap.getBrushCount, { h }, 1 ),
		test.row ( pixelmap.getBrushWidth, { h, "dot" }, 2 ),
		test.row ( pixelmap.getBrushHeight, { h, "dot" }, 2 ),
		test.row ( pixelmap.setBrushOrigin, { h, "dot", 5, 5 } ),
		test.row ( pixelmap.getBrushOrigin, { h, "dot" }, 1, 1 ),
		test.row ( pixelmap.createBrushFromTexture, { h, "t", "" }, false ),
	} )
	pixelmap.setPenColor ( h, 255, 255, 255, 255 )
	pixelmap.setPenBrush ( h, "dot" )
	pixelmap.setFillBrush ( h, "dot" )
	pixelmap.setPenMode ( h, pixelmap.kPenModeBrush )
	pixelmap.drawPoint ( h, 41, 1 )
	test.run ( {
		test.row ( pixelmap.getPixel, { h, 40, 0 }, 1, 2, 3, 4 ),
		test.row ( pixelmap.getPixel, { h, 41, 1 }, 0, 255, 255, 0 ),
	} )
	pixelmap.destroyBrush ( h, "dot" )
	test.eq ( pixelmap.getBrushCount ( h ), 0, "destroyed" )

	pixelmap.unlock ( h )
	pixelmap.setPixel ( h, 5, 5, 1, 1, 1, 1 )
	test.run ( {
		test.row ( pixelmap.getPixel, { h, 5, 5 }, 0, 0, 0, 0 ),
		-- Into the cache: no extension is TGA; other extensions than tga and jpg, and names that
		-- leave the cache, are refused.
		test.row ( pixelmap.saveToTexture, { h, "x.png" }, false ),
		test.row ( pixelmap.saveToTexture, { h, "../up.tga" }, false ),
		test.row ( pixelmap.saveToTexture, { h, "/tmp/abs.tga" }, false ),
		test.row ( pixelmap.saveToTexture, { h, "shot" }, true ),
	} )
	test.done ( )
end
