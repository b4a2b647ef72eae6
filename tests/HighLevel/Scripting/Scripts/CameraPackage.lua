function Tester.onInit ( )
	local cam = test.object ( 1 )
	local plain = test.object ( 2 )
	local h = test.handle ( 999 )
	local rows = {
		test.row ( camera.setFieldOfView, { cam, 45 } ),
		test.row ( camera.getFieldOfView, { cam }, test.approx ( 45, 1e-4 ) ),
		test.row ( camera.setMotionBlurFactor, { cam, 2 } ),
		test.row ( camera.getMotionBlurFactor, { cam }, 1 ),
		test.row ( camera.setMotionBlurFactor, { cam, -1 } ),
		test.row ( camera.getMotionBlurFactor, { cam }, 0 ),
		test.row ( camera.setDepthBlurFocusRangeMax, { cam, -5 } ),
		test.row ( camera.getDepthBlurFocusRangeMax, { cam }, 0 ),
		test.row ( camera.setDistortionFrequency, { cam, -7 } ),
		test.row ( camera.getDistortionFrequency, { cam }, -7 ),
		test.row ( camera.setMinViewDistance, { cam, 0.5 } ),
		test.row ( camera.getMinViewDistance, { cam }, 0.5 ),
		test.row ( camera.setMaxViewDistance, { cam, 500 } ),
		test.row ( camera.getMaxViewDistance, { cam }, 500 ),
		-- Not a camera, or no object: the defaults, and the setters change nothing.
		test.row ( camera.setAspectRatioScale, { plain, 3 } ),
		test.row ( camera.getAspectRatioScale, { plain }, 1 ),
		test.row ( camera.getAspectRatioScale, { h }, 1 ),
		test.row ( camera.getFieldOfView, { plain }, 0 ),
		test.row ( camera.projectPoint, { plain, 1, 2, 3 }, 0, 0, 0 ),
		test.row ( camera.unprojectPoint, { h, 1, 2, 3 }, 0, 0, 0 ),
		test.row ( camera.isPointInFrustum, { plain, 0, 0, -10 }, false ),
		test.row ( camera.isSphereInFrustum, { }, false ),
		test.row ( camera.setDistortionTiling, { h, 3 } ),
		test.row ( camera.getDistortionTiling, { h }, 0 ),
		-- The camera looks along -z; the viewport is turned by 90 degrees.
		test.row ( camera.projectPoint, { cam, 0, 0, -10 }, test.approx ( 0 ), test.approx ( 0 ), test.any ( "number" ) ),
		test.row ( camera.isPointInFrustum, { cam, 0, 0, -10 }, true ),
		test.row ( camera.isPointInFrustum, { cam, 0, 30, -10 }, false ),
		test.row ( camera.isSphereInFrustum, { cam, 0, 30, -10, 1 }, false ),
		test.row ( camera.isSphereInFrustum, { cam, 0, 30, -10, 30 }, true ),
	}
	test.run ( rows )
	for _, p in ipairs ( { { 0, 0, -10 }, { 3, 1, -20 }, { -2, 4, -8 } } ) do
		local x, y, z = camera.projectPoint ( cam, p[1], p[2], p[3] )
		local ux, uy, uz = camera.unprojectPoint ( cam, x, y, z )
		test.near ( ux, p[1], 1e-3, "x back" )
		test.near ( uy, p[2], 1e-3, "y back" )
		test.near ( uz, p[3], 1e-3, "z back" )
	end
	test.done ( )
end
