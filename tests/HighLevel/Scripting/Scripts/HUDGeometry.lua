function Tester.onInit ( )
	-- "Screen" is a loaded render map. Places are percent of the container, 0 to 100 from the left
	-- and bottom edges.
	local u = application.getCurrentUser ( )
	local c = hud.newComponent ( u, hud.kComponentTypeLabel, "Placed" )
	local m = hud.newComponent ( u, hud.kComponentTypeLabel )
	local box = hud.newComponent ( u, hud.kComponentTypeContainer )
	local inner = hud.newComponent ( u, hud.kComponentTypeLabel )
	local gone = hud.newComponent ( u, hud.kComponentTypeLabel )
	local flags = hud.newComponent ( u, hud.kComponentTypeButton, "Flags" )
	test.ok ( hud.setComponentContainer ( inner, box ), "the label is in the container" )
	hud.destroyComponent ( gone )
	local bad = test.handle ( 9999 )
	local x = test.approx ( 0, 1e-4 )
	local rows = {
		-- A new component.
		test.row ( hud.getComponentPosition, { c }, 50, 50 ),
		test.row ( hud.getComponentSize, { c }, 0, 0 ),
		test.row ( hud.getComponentRotation, { c }, 0 ),
		test.row ( hud.getComponentOrigin, { c }, 0 ),
		test.row ( hud.getComponentZOrder, { c }, 127 ),
		test.row ( hud.getComponentScreenSpaceCenter, { c }, 50, 50 ),
		-- A handle that names nothing, and one whose component was destroyed in this run.
		test.row ( hud.getComponentPosition, { bad }, 50, 50 ),
		test.row ( hud.getComponentSize, { bad }, 0, 0 ),
		test.row ( hud.getComponentRotation, { bad }, 0 ),
		test.row ( hud.getComponentOrigin, { bad }, 0 ),
		test.row ( hud.getComponentZOrder, { bad }, nil ),
		test.row ( hud.getComponentZOrder, { gone }, nil ),
		test.row ( hud.getComponentPosition, { gone }, 50, 50 ),
		test.row ( hud.getComponentScreenSpaceCenter, { bad }, nil, nil ),
		test.row ( hud.getComponentScreenSpaceBottomLeftCorner, { gone }, nil, nil ),
		test.row ( hud.getComponentScreenSpaceTopLeftCorner, { bad }, nil, nil ),
		test.row ( hud.getComponentScreenSpaceBottomRightCorner, { bad }, nil, nil ),
		test.row ( hud.getComponentScreenSpaceTopRightCorner, { bad }, nil, nil ),
		test.row ( hud.setComponentOffscreenOutput, { bad, "Screen" }, false ),
		test.row ( hud.setComponentOffscreenOutput, { gone, "Screen" }, false ),
		test.row ( hud.setComponentPosition, { bad, 1, 2 } ),
		test.row ( hud.setComponentPosition, { gone, 1, 2 } ),
		test.row ( hud.setComponentZOrder, { gone, 3 } ),
		test.row ( hud.matchComponentScreenSpaceCenter, { gone, c } ),
		-- Position, size, rotation, origin.
		test.row ( hud.setComponentPosition, { c, 0, 100 } ),
		test.row ( hud.getComponentPosition, { c }, x, test.approx ( 100, 1e-4 ) ),
		test.row ( hud.setComponentPosition, { c, 50, 50 } ),
		test.row ( hud.setComponentSize, { c, 20, 40 } ),
		test.row ( hud.getComponentSize, { c }, test.approx ( 20, 1e-4 ), test.approx ( 40, 1e-4 ) ),
		test.row ( hud.setComponentRotation, { c, 90 } ),
		test.row ( hud.getComponentRotation, { c }, test.approx ( 90, 1e-4 ) ),
		test.row ( hud.setComponentRotation, { c, 0 } ),
		test.row ( hud.setComponentOrigin, { c, 9 } ),
		test.row ( hud.getComponentOrigin, { c }, 9 ),
		test.row ( hud.setComponentOrigin, { c, 261 } ),
		test.row ( hud.getComponentOrigin, { c }, 5 ),
		test.row ( hud.setComponentOrigin, { c, hud.kOriginCenter } ),
		-- Z-order: the low 8 bits of the truncated number.
		test.row ( hud.setComponentZOrder, { c, 256 } ),
		test.row ( hud.getComponentZOrder, { c }, 0 ),
		test.row ( hud.setComponentZOrder, { c, 300 } ),
		test.row ( hud.getComponentZOrder, { c }, 44 ),
		test.row ( hud.setComponentZOrder, { c, -1 } ),
		test.row ( hud.getComponentZOrder, { c }, 255 ),
		test.row ( hud.setComponentZOrder, { c, 12.9 } ),
		test.row ( hud.getComponentZOrder, { c }, 12 ),
		-- Screen space: c is 20 by 40 around the middle of the screen.
		test.row ( hud.getComponentScreenSpaceCenter, { c }, 50, 50 ),
		test.row ( hud.getComponentScreenSpaceBottomLeftCorner, { c }, test.approx ( 40, 1e-4 ), test.approx ( 30, 1e-4 ) ),
		test.row ( hud.getComponentScreenSpaceTopLeftCorner, { c }, test.approx ( 40, 1e-4 ), test.approx ( 70, 1e-4 ) ),
		test.row ( hud.getComponentScreenSpaceBottomRightCorner, { c }, test.approx ( 60, 1e-4 ), test.approx ( 30, 1e-4 ) ),
		test.row ( hud.getComponentScreenSpaceTopRightCorner, { c }, test.approx ( 60, 1e-4 ), test.approx ( 70, 1e-4 ) ),
		-- Origin top-left: the position places the component's top-left corner.
		test.row ( hud.setComponentOrigin, { c, hud.kOriginTopLeft } ),
		test.row ( hud.getComponentScreenSpaceCenter, { c }, test.approx ( 60, 1e-4 ), test.approx ( 30, 1e-4 ) ),
		test.row ( hud.setComponentOrigin, { c, hud.kOriginCenter } ),
		-- Inside a container of half the screen around its middle, a point of the container's frame.
		test.row ( hud.setComponentSize, { box, 50, 50 } ),
		test.row ( hud.setComponentPosition, { inner, 100, 100 } ),
		test.row ( hud.getComponentScreenSpaceCenter, { inner }, test.approx ( 75, 1e-4 ), test.approx ( 75, 1e-4 ) ),
		-- Matching: the component's position point lands on the other's point, in its container's frame.
		test.row ( hud.matchComponentScreenSpaceTopRightCorner, { m, c } ),
		test.row ( hud.getComponentPosition, { m }, test.approx ( 60, 1e-4 ), test.approx ( 70, 1e-4 ) ),
		test.row ( hud.matchComponentScreenSpaceBottomLeftCorner, { m, c } ),
		test.row ( hud.getComponentPosition, { m }, test.approx ( 40, 1e-4 ), test.approx ( 30, 1e-4 ) ),
		test.row ( hud.matchComponentScreenSpaceTopLeftCorner, { m, c } ),
		test.row ( hud.getComponentPosition, { m }, test.approx ( 40, 1e-4 ), test.approx ( 70, 1e-4 ) ),
		test.row ( hud.matchComponentScreenSpaceBottomRightCorner, { m, c } ),
		test.row ( hud.getComponentPosition, { m }, test.approx ( 60, 1e-4 ), test.approx ( 30, 1e-4 ) ),
		test.row ( hud.matchComponentScreenSpaceCenter, { m, c } ),
		test.row ( hud.getComponentPosition, { m }, test.approx ( 50, 1e-4 ), test.approx ( 50, 1e-4 ) ),
		test.row ( hud.matchComponentScreenSpaceBottomLeftCorner, { inner, c } ),
		test.row ( hud.getComponentPosition, { inner }, test.approx ( 30, 1e-4 ), test.approx ( 10, 1e-4 ) ),
		test.row ( hud.matchComponentScreenSpaceCenter, { m, bad } ),
		test.row ( hud.matchComponentScreenSpaceCenter, { m, gone } ),
		test.row ( hud.getComponentPosition, { m }, test.approx ( 50, 1e-4 ), test.approx ( 50, 1e-4 ) ),
		-- Offscreen outputs take top-level components only, each once.
		test.row ( hud.setComponentOffscreenOutput, { inner, "Screen" }, false ),
		test.row ( hud.setComponentOffscreenOutput, { m, "" }, false ),
		test.row ( hud.setComponentOffscreenOutput, { m, "NoSuchMap" }, false ),
		test.row ( hud.setComponentOffscreenOutput, { m, "Screen" }, true ),
		test.row ( hud.setComponentOffscreenOutput, { m, "Screen" }, false ),
		test.row ( hud.setComponentOffscreenOutput, { m }, true ),
		test.row ( hud.setComponentOffscreenOutput, { m, "" }, false ),
		test.row ( hud.setComponentOffscreenOutput, { c, "Screen" }, true ),
		-- Flags, read by the test afterwards.
		test.row ( hud.setComponentAspectInvariant, { flags, true } ),
		test.row ( hud.setComponentIgnoredByMouse, { flags, 0 } ),
		test.row ( hud.setComponentAdjustedToNearestPixels, { flags, true } ),
		test.row ( hud.setComponentAdjustedToNearestPixels, { flags, nil } ),
		test.row ( hud.setComponentAspectInvariant, { bad, true } ),
		-- The old unit setters: nothing read, nothing changed, nothing returned.
		test.row ( hud.setComponentPositionUnits, { c, hud.kUnitTypePixels } ),
		test.row ( hud.setComponentSizeUnits, { c, hud.kUnitTypePixels } ),
		test.row ( hud.getComponentSize, { c }, test.approx ( 20, 1e-4 ), test.approx ( 40, 1e-4 ) ),
		test.row ( hud.setComponentRotation, { flags, 90 } ),
	}
	test.run ( rows )
	test.done ( )
end
