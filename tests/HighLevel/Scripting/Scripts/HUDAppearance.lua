function Tester.onInit ( )
	-- "Skin" is a loaded texture. Colours and modes are whole bytes, 0 to 255.
	local u = application.getCurrentUser ( )
	local c = hud.newComponent ( u, hud.kComponentTypePicture, "Painted" )
	local b = hud.newComponent ( u, hud.kComponentTypeButton, "Focused" )
	local gone = hud.newComponent ( u, hud.kComponentTypeLabel )
	hud.destroyComponent ( gone )
	local bad = test.handle ( 9999 )
	local r = function ( n ) return test.approx ( n, 1e-4 ) end
	local rows = {
		-- A new component.
		test.row ( hud.getComponentOpacity, { c }, 255 ),
		test.row ( hud.getComponentBackgroundColor, { c }, 68, 68, 68, 204 ),
		test.row ( hud.getComponentForegroundColor, { c }, 255, 255, 255, 255 ),
		test.row ( hud.getComponentBorderColor, { c }, 0, 0, 0, 255 ),
		test.row ( hud.getComponentFillMode, { c }, 0 ),
		test.row ( hud.getComponentBlendMode, { c }, 0 ),
		test.row ( hud.getComponentShapeType, { c }, 0 ),
		test.row ( hud.getComponentShapeRoundRectangleCornerRadius, { c }, r ( 5 ) ),
		test.row ( hud.getComponentBackgroundImageName, { c }, "" ),
		test.row ( hud.getComponentBackgroundImageUVOffset, { c }, 0, 0 ),
		test.row ( hud.getComponentBackgroundImageUVScale, { c }, 1, 1 ),
		test.row ( hud.getComponentBackgroundImageAddressingMode, { c }, 1, 1 ),
		-- A handle that names nothing, and one whose component was destroyed in this run.
		test.row ( hud.getComponentOpacity, { bad }, 0 ),
		test.row ( hud.getComponentBackgroundColor, { bad }, 0, 0, 0, 0 ),
		test.row ( hud.getComponentForegroundColor, { gone }, 0, 0, 0, 0 ),
		test.row ( hud.getComponentBorderColor, { bad }, 0, 0, 0, 0 ),
		test.row ( hud.getComponentFillMode, { bad }, 0 ),
		test.row ( hud.getComponentBlendMode, { gone }, 0 ),
		test.row ( hud.getComponentShapeType, { bad }, 0 ),
		test.row ( hud.getComponentShapeRoundRectangleCornerRadius, { bad }, 0 ),
		test.row ( hud.setComponentBackgroundImage, { bad, "Skin" }, false ),
		test.row ( hud.setComponentBackgroundImage, { gone, "" }, false ),
		test.row ( hud.getComponentBackgroundImageName, { bad }, "" ),
		test.row ( hud.getComponentBackgroundImageUVOffset, { bad }, 1, 1 ),
		test.row ( hud.getComponentBackgroundImageUVScale, { gone }, 1, 1 ),
		test.row ( hud.getComponentBackgroundImageAddressingMode, { bad }, 0, 0 ),
		test.row ( hud.setComponentOpacity, { gone, 3 } ),
		test.row ( hud.setComponentBackgroundColor, { bad, 1, 2, 3, 4 } ),
		test.row ( hud.setComponentOpacityWaveModifier, { gone, 1, 1, 1, 1, 1 } ),
		-- Opacity: the low 8 bits of the truncated number.
		test.row ( hud.setComponentOpacity, { c, 255.9 } ),
		test.row ( hud.getComponentOpacity, { c }, 255 ),
		test.row ( hud.setComponentOpacity, { c, -1 } ),
		test.row ( hud.getComponentOpacity, { c }, 255 ),
		test.row ( hud.setComponentOpacity, { c, 300 } ),
		test.row ( hud.getComponentOpacity, { c }, 44 ),
		-- Colours: each channel its low 8 bits, a missing channel 0.
		test.row ( hud.setComponentBackgroundColor, { c, 1, 2, 3 } ),
		test.row ( hud.getComponentBackgroundColor, { c }, 1, 2, 3, 0 ),
		test.row ( hud.setComponentForegroundColor, { c, 300, -1, 255.9, 256 } ),
		test.row ( hud.getComponentForegroundColor, { c }, 44, 255, 255, 0 ),
		test.row ( hud.setComponentBorderColor, { c, 10, 20, 30, 40 } ),
		test.row ( hud.getComponentBorderColor, { c }, 10, 20, 30, 40 ),
		test.row ( hud.getComponentBackgroundColor, { c }, 1, 2, 3, 0 ),
		-- Modes, deprecated constants included.
		test.row ( hud.setComponentFillMode, { c, hud.kFillModeHorizontalGradient } ),
		test.row ( hud.getComponentFillMode, { c }, 1 ),
		test.row ( hud.setComponentBlendMode, { c, hud.kBlendModeAdd } ),
		test.row ( hud.getComponentBlendMode, { c }, 2 ),
		test.row ( hud.setComponentShapeType, { c, 257 } ),
		test.row ( hud.getComponentShapeType, { c }, 1 ),
		-- The corner radius: a byte, at most 50.
		test.row ( hud.setComponentShapeRoundRectangleCornerRadius, { c, 12 } ),
		test.row ( hud.getComponentShapeRoundRectangleCornerRadius, { c }, r ( 12 ) ),
		test.row ( hud.setComponentShapeRoundRectangleCornerRadius, { c, 80 } ),
		test.row ( hud.getComponentShapeRoundRectangleCornerRadius, { c }, r ( 50 ) ),
		test.row ( hud.setComponentShapeRoundRectangleCornerRadius, { c, 300 } ),
		test.row ( hud.getComponentShapeRoundRectangleCornerRadius, { c }, r ( 44 ) ),
		test.row ( hud.setComponentShapeRoundRectangleCornerRadius, { c, -1 } ),
		test.row ( hud.getComponentShapeRoundRectangleCornerRadius, { c }, r ( 50 ) ),
		-- The background image: a name that finds nothing keeps the image.
		test.row ( hud.setComponentBackgroundImage, { c, "Skin" }, true ),
		test.row ( hud.getComponentBackgroundImageName, { c }, "Skin" ),
		test.row ( hud.setComponentBackgroundImage, { c, "NoSuchImage" }, false ),
		test.row ( hud.getComponentBackgroundImageName, { c }, "Skin" ),
		test.row ( hud.setComponentBackgroundImage, { c, "" }, true ),
		test.row ( hud.getComponentBackgroundImageName, { c }, "" ),
		test.row ( hud.setComponentBackgroundImage, { b, "Skin" }, true ),
		test.row ( hud.setComponentBackgroundImage, { b }, true ),
		test.row ( hud.getComponentBackgroundImageName, { b }, "" ),
		test.row ( hud.setComponentBackgroundImage, { c, "Skin" }, true ),
		-- Texture coordinates, unconverted.
		test.row ( hud.setComponentBackgroundImageUVOffset, { c, 0.25, -3 } ),
		test.row ( hud.getComponentBackgroundImageUVOffset, { c }, 0.25, -3 ),
		test.row ( hud.setComponentBackgroundImageUVScale, { c, 2, 0.5 } ),
		test.row ( hud.getComponentBackgroundImageUVScale, { c }, 2, 0.5 ),
		test.row ( hud.setComponentBackgroundImageAddressingMode, { c, hud.kAddressingModeRepeat, 257 } ),
		test.row ( hud.getComponentBackgroundImageAddressingMode, { c }, 0, 1 ),
		-- The opacity wave, read by the test afterwards.
		test.row ( hud.setComponentOpacityWaveModifier, { c, hud.kWaveTypeTriangle, 9, 9, 9, 9 } ),
		test.row ( hud.setComponentOpacityWaveModifier, { c, 257, 0.5, 0.25, 0.125, 2 } ),
	}
	test.run ( rows )
	-- Opacity 0 takes the focus away from the component that has it.
	test.ok ( hud.setFocus ( b ), "the button takes the focus" )
	hud.setComponentOpacity ( b, 256 )
	test.eq ( hud.getComponentOpacity ( b ), 0 )
	test.done ( )
end
